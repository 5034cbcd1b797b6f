#include "pages/print/CitationImages.h"

#include "pages/print/PcxFile.h"

namespace {

using Point = MonoBitmap::Point;
using CurveTo = MonoBitmap::CurveTo;
using Box = MonoBitmap::Box;

constexpr int kSignatureWidth = 160;
constexpr int kSignatureHeight = 80;
constexpr uint16_t kSignatureDpi = 72;
constexpr int kSealSize = 80;
constexpr uint16_t kSealDpi = 96;

// The name: a tall slanted initial with a loop at its foot, then joined lower-case letters
// with one tall loop, drawn with a 2-dot pen.
constexpr Point kNameStart{8, 66};
constexpr CurveTo kName[] = {
    {{18, 30}, {34, 14}, {44, 20}},    {{52, 18}, {30, 58}, {24, 60}},    {{14, 62}, {22, 44}, {42, 42}},
    {{54, 40}, {54, 58}, {64, 56}},    {{74, 54}, {78, 38}, {86, 40}},    {{94, 42}, {86, 58}, {96, 56}},
    {{104, 54}, {112, 20}, {118, 18}}, {{124, 16}, {112, 50}, {110, 58}}, {{108, 64}, {118, 54}, {132, 52}},
};
// A long, thin underline that rises into a flick.
constexpr Point kUnderlineStart{14, 67};
constexpr CurveTo kUnderline[] = {{{60, 64}, {110, 78}, {148, 65}}};
constexpr int kNamePen = 2;
constexpr int kUnderlinePen = 1;

// The seal: a heavy outer frame, two thin inner lines and four syllables in a square, "예시"
// above "도장" (a sample seal), in strokes of 2 dots, then worn like a stamp.
constexpr Box kSealOuterFrame{2, 2, 77, 77};
constexpr int kSealOuterThickness = 4;
constexpr Box kSealInnerLines[] = {{8, 8, 71, 71}, {10, 10, 69, 69}};
constexpr Box kSealBars[] = {
    {26, 21, 29, 22}, {26, 28, 29, 29}, {30, 15, 31, 37}, {35, 14, 36, 38},                    // top left
    {62, 14, 63, 38},                                                                          // top right
    {15, 43, 36, 44}, {15, 43, 16, 53}, {15, 52, 36, 53}, {25, 56, 26, 60}, {13, 61, 38, 62},  // bottom left
    {43, 43, 55, 44}, {60, 42, 61, 64}, {62, 51, 65, 52},                                      // bottom right
};
struct Stroke {
  Point from;
  Point to;
};
constexpr Stroke kSealStrokes[] = {
    {{51, 16}, {43, 36}}, {{50, 25}, {58, 36}}, {{49, 45}, {43, 55}}, {{49, 48}, {56, 55}}};
struct Circle {
  Point centre;
  int outer;
  int inner;
};
constexpr Circle kSealRings[] = {{{20, 26}, 6, 4}, {{50, 61}, 5, 3}};
constexpr int kSealPen = 2;
constexpr uint32_t kSealWearSeed = 9;
constexpr int kSealWearPerSixtyFour = 3;

}  // namespace

MonoBitmap CitationImages::SignaturePicture() {
  MonoBitmap picture(kSignatureWidth, kSignatureHeight);
  picture.Curve(kNameStart, kName, kNamePen);
  picture.Curve(kUnderlineStart, kUnderline, kUnderlinePen);
  return picture;
}

MonoBitmap CitationImages::SealPicture() {
  MonoBitmap picture(kSealSize, kSealSize);
  picture.Frame(kSealOuterFrame, kSealOuterThickness);
  for (const Box& line : kSealInnerLines) picture.Frame(line, 1);
  for (const Circle& ring : kSealRings) picture.Ring(ring.centre, ring.outer, ring.inner);
  for (const Box& bar : kSealBars) picture.Fill(bar);
  for (const Stroke& stroke : kSealStrokes) picture.Line(stroke.from, stroke.to, kSealPen);
  picture.Wear(kSealWearSeed, kSealWearPerSixtyFour);
  return picture;
}

ByteBlock CitationImages::SignatureFile() { return PcxFile::Build(SignaturePicture(), kSignatureDpi); }

ByteBlock CitationImages::SealFile() { return PcxFile::Build(SealPicture(), kSealDpi); }
