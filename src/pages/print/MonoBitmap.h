#pragma once
// A one-bit picture drawn by code, for the images the print forms send inline. Drawing uses
// integer arithmetic only, so a picture (and the length of its coded file) is the same on every
// build.
#include <cstdint>
#include <span>

#include "printer-bytes/ByteBlock.h"

class MonoBitmap {
 public:
  struct Point {
    int x;
    int y;
  };
  // One piece of a pen stroke: a cubic curve from the previous end point to `end`.
  struct CurveTo {
    Point control1;
    Point control2;
    Point end;
  };
  // Corners inclusive.
  struct Box {
    int left;
    int top;
    int right;
    int bottom;
  };

  // Straight pieces each curve piece is drawn with.
  static constexpr int kCurveSteps = 24;

  // A blank picture (all paper).
  MonoBitmap(int width, int height);

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  int BytesPerLine() const { return m_bytesPerLine; }
  // Dots outside the picture are paper when read and left out silently when drawn.
  bool Ink(int x, int y) const;
  void SetInk(int x, int y, bool ink);
  void Fill(const Box& box);
  // A rectangular border `thickness` dots wide, inside the box.
  void Frame(const Box& box, int thickness);
  // A straight stroke of a square pen, pen x pen dots, whose top-left dot follows the line.
  void Line(Point from, Point to, int pen);
  // A chain of cubic curves from `start`, each drawn as kCurveSteps straight strokes.
  void Curve(Point start, std::span<const CurveTo> pieces, int pen);
  // The dots whose distance from `centre` lies between `inner` and `outer` (inclusive).
  void Ring(Point centre, int outer, int inner);
  // Worn ink: blanks each ink dot, in row order, with a chance of perSixtyFour in 64, drawn
  // from a fixed pseudo-random sequence that starts at `seed`.
  void Wear(uint32_t seed, int perSixtyFour);

  // The rows as a monochrome PCX file holds them: eight dots a byte, the leftmost dot in the
  // high bit, 1 for paper and 0 for ink, each row padded with paper to whole bytes.
  const ByteBlock& Rows() const { return m_rows; }

 private:
  int m_width;
  int m_height;
  int m_bytesPerLine;
  ByteBlock m_rows;
};
