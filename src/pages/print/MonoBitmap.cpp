/*
 * Keeps the picture as packed rows that start as all paper, and draws into them only through
 * SetInk. Curve breaks each piece into straight Lines, and Line stamps pen squares with Fill.
 * Frame is four Fills, while Ring and Wear test and set single dots. Wear only thins the ink
 * present when it is called, so it belongs after the drawing.
 */
#include "pages/print/MonoBitmap.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr uint8_t kPaperByte = 0xFF;

// Point `step` of `steps` on a cubic curve, rounded to the nearest dot.
MonoBitmap::Point CubicPoint(MonoBitmap::Point p0, const MonoBitmap::CurveTo& piece, int step, int steps) {
  const int64_t a = steps - step;
  const int64_t b = step;
  const int64_t whole = static_cast<int64_t>(steps) * steps * steps;
  auto mix = [&](int c0, int c1, int c2, int c3) {
    const int64_t v = a * a * a * c0 + 3 * a * a * b * c1 + 3 * a * b * b * c2 + b * b * b * c3;
    // This rounds half up. With 24 steps at step 12 the weights are 1728, 5184, 5184 and 1728 out
    // of 13824. For the first name piece that gives x = (8 + 3*18 + 3*34 + 44) / 8 = 26.
    return static_cast<int>((2 * v + whole) / (2 * whole));
  };
  return {mix(p0.x, piece.control1.x, piece.control2.x, piece.end.x),
          mix(p0.y, piece.control1.y, piece.control2.y, piece.end.y)};
}

// The same small generator on every platform (the one of the C standard's example rand).
class Grain {
 public:
  explicit Grain(uint32_t seed) : m_state(seed) {}
  uint32_t Next() {
    // Next yields 0 .. 32767. Since 32768 is a multiple of 64, each remainder below 64 is equally
    // likely.
    m_state = m_state * 1103515245u + 12345u;
    return (m_state >> 16) & 0x7FFF;
  }

 private:
  uint32_t m_state;
};

}  // namespace

// A width of 160 gives 20 bytes a row. Widths that are not a multiple of 8 leave padding bits, and
// those stay 1 because SetInk ignores any x past the width.
MonoBitmap::MonoBitmap(int width, int height)
    : m_width(width),
      m_height(height),
      m_bytesPerLine((width + 7) / 8),
      m_rows(static_cast<std::size_t>(m_bytesPerLine) * static_cast<std::size_t>(height), kPaperByte) {}

bool MonoBitmap::Ink(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return false;
  const uint8_t byte = m_rows[static_cast<std::size_t>(y * m_bytesPerLine + x / 8)];
  return (byte & (0x80 >> (x % 8))) == 0;
}

void MonoBitmap::SetInk(int x, int y, bool ink) {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
  uint8_t& byte = m_rows[static_cast<std::size_t>(y * m_bytesPerLine + x / 8)];
  const uint8_t mask = static_cast<uint8_t>(0x80 >> (x % 8));
  byte = ink ? static_cast<uint8_t>(byte & ~mask) : static_cast<uint8_t>(byte | mask);
}

void MonoBitmap::Fill(const Box& box) {
  for (int y = box.top; y <= box.bottom; ++y)
    for (int x = box.left; x <= box.right; ++x) SetInk(x, y, true);
}

void MonoBitmap::Frame(const Box& box, int thickness) {
  const int inset = thickness - 1;
  Fill({box.left, box.top, box.right, box.top + inset});
  Fill({box.left, box.bottom - inset, box.right, box.bottom});
  Fill({box.left, box.top, box.left + inset, box.bottom});
  Fill({box.right - inset, box.top, box.right, box.bottom});
}

void MonoBitmap::Line(Point from, Point to, int pen) {
  // The floor of 1 keeps a zero-length line from dividing by zero, and such a line still stamps
  // one pen square.
  const int steps = std::max({std::abs(to.x - from.x), std::abs(to.y - from.y), 1});
  for (int i = 0; i <= steps; ++i) {
    const Point p{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
    Fill({p.x, p.y, p.x + pen - 1, p.y + pen - 1});
  }
}

void MonoBitmap::Curve(Point start, std::span<const CurveTo> pieces, int pen) {
  for (const CurveTo& piece : pieces) {
    Point previous = start;
    for (int step = 1; step <= kCurveSteps; ++step) {
      const Point next = CubicPoint(start, piece, step, kCurveSteps);
      Line(previous, next, pen);
      previous = next;
    }
    start = piece.end;
  }
}

void MonoBitmap::Ring(Point centre, int outer, int inner) {
  for (int y = centre.y - outer; y <= centre.y + outer; ++y) {
    for (int x = centre.x - outer; x <= centre.x + outer; ++x) {
      const int d2 = (x - centre.x) * (x - centre.x) + (y - centre.y) * (y - centre.y);
      if (d2 <= outer * outer && d2 >= inner * inner) SetInk(x, y, true);
    }
  }
}

void MonoBitmap::Wear(uint32_t seed, int perSixtyFour) {
  Grain grain(seed);
  // The generator advances only for ink dots, so any change to the drawing shifts which dots wear.
  for (int y = 0; y < m_height; ++y)
    for (int x = 0; x < m_width; ++x)
      if (Ink(x, y) && static_cast<int>(grain.Next() % 64) < perSixtyFour) SetInk(x, y, false);
}
