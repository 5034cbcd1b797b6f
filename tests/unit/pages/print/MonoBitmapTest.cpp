// The drawing canvas of the form images: its rows in PCX form and its drawing rules.
#include <gtest/gtest.h>

#include <bit>
#include <string>

#include "TestBytes.h"
#include "pages/print/MonoBitmap.h"

namespace {

using testbytes::B;
using testbytes::Bytes;

// The picture as text, '#' for ink, one line per row.
std::string Draw(const MonoBitmap& picture) {
  std::string text;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) text += picture.Ink(x, y) ? '#' : '.';
    text += '\n';
  }
  return text;
}

TEST(MonoBitmap, RowsArePcxMonochrome) {
  MonoBitmap picture(10, 2);
  picture.SetInk(0, 0, true);
  picture.SetInk(9, 1, true);
  picture.SetInk(10, 0, true);  // outside: left out
  picture.SetInk(-1, 1, true);  // outside: left out
  // Ink is a 0 bit, the leftmost dot the high bit; the six dots past the width stay paper.
  EXPECT_EQ(picture.Rows(), B({0x7F, 0xFF, 0xFF, 0xBF}));
  EXPECT_FALSE(picture.Ink(10, 0));
  EXPECT_FALSE(picture.Ink(0, -1));
  picture.SetInk(0, 0, false);
  EXPECT_EQ(picture.Rows()[0], 0xFF);
}

TEST(MonoBitmap, Shapes) {
  MonoBitmap frame(6, 5);
  frame.Frame({0, 0, 5, 4}, 1);
  frame.Fill({2, 2, 3, 2});
  EXPECT_EQ(Draw(frame),
            "######\n"
            "#....#\n"
            "#.##.#\n"
            "#....#\n"
            "######\n");
  MonoBitmap line(5, 5);
  line.Line({0, 0}, {3, 3}, 2);  // a 2-dot pen: its top-left dot follows the line
  EXPECT_EQ(Draw(line),
            "##...\n"
            "###..\n"
            ".###.\n"
            "..###\n"
            "...##\n");
  MonoBitmap ring(7, 7);
  ring.Ring({3, 3}, 3, 3);
  EXPECT_EQ(Draw(ring),
            "...#...\n"
            ".......\n"
            ".......\n"
            "#.....#\n"
            ".......\n"
            ".......\n"
            "...#...\n");
}

TEST(MonoBitmap, CurveEndsAtItsLastPointAndWearOnlyTakesInk) {
  MonoBitmap picture(20, 10);
  const MonoBitmap::CurveTo piece[] = {{{5, 0}, {10, 9}, {19, 9}}};
  picture.Curve({0, 0}, piece, 1);
  EXPECT_TRUE(picture.Ink(0, 0));
  EXPECT_TRUE(picture.Ink(19, 9));
  int before = 0;
  for (uint8_t byte : picture.Rows()) before += 8 - std::popcount(byte);
  MonoBitmap worn = picture;
  worn.Wear(1, 32);
  int after = 0;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) {
      after += worn.Ink(x, y);
      EXPECT_TRUE(!worn.Ink(x, y) || picture.Ink(x, y)) << x << ", " << y;
    }
  EXPECT_GT(after, 0);
  EXPECT_LT(after, before);
}

}  // namespace
