// The framed text transport shared by the print page and the mode page.
#include <gtest/gtest.h>

#include "TestBytes.h"
#include "send/ProtocolFrame.h"

namespace {

using namespace testbytes;

// Concatenates the pieces so they can be compared with the one-block form.
Bytes Joined(const std::vector<ByteBlock>& pieces) {
  Bytes all;
  for (const ByteBlock& piece : pieces) all.insert(all.end(), piece.begin(), piece.end());
  return all;
}

TEST(ProtocolFrame, Frames) {
  struct Case {
    const char* name;
    char channel;
    Bytes text;
    Bytes frame;
  };
  // A frame is C0, 44, the channel character, the text length as four ASCII digits, the escaped
  // text, two check bytes escaped the same way, then C1. An escaped byte goes as 7D followed by
  // the byte with 0x20 flipped, so 7D becomes 7D 5D and C0 becomes 7D E0.
  const Case cases[] = {
      {"TwoLetters", '1', Ascii("AB"), B({0xC0, 0x44, 0x31, 0x30, 0x30, 0x30, 0x32, 0x41, 0x42, 0x41, 0x42, 0xC1})},
      {"EscapedTextByte", '1', B({0x7D}),
       B({0xC0, 0x44, 0x31, 0x30, 0x30, 0x30, 0x31, 0x7D, 0x5D, 0x7D, 0x5D, 0x00, 0xC1})},
      // 자 is C0 DA: the C0 travels as 7D E0; CE = C0 is escaped too, CO = DA is not.
      {"KoreanSyllable", '1', B({0xC0, 0xDA}),
       B({0xC0, 0x44, 0x31, 0x30, 0x30, 0x30, 0x32, 0x7D, 0xE0, 0xDA, 0x7D, 0xE0, 0xDA, 0xC1})},
      {"ModeChannel", '0', Ascii("AB"), B({0xC0, 0x44, 0x30, 0x30, 0x30, 0x30, 0x32, 0x41, 0x42, 0x41, 0x42, 0xC1})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Hex(ProtocolFrame::Block(c.channel, c.text)), Hex(c.frame)) << c.name;
    // Sending piece by piece must put the same bytes on the line as the single block.
    EXPECT_EQ(Joined(ProtocolFrame::Pieces(c.channel, c.text)), ProtocolFrame::Block(c.channel, c.text)) << c.name;
  }
}

TEST(ProtocolFrame, PiecesAreHeaderThenOnePieceAByteThenChecksAndEnd) {
  const std::vector<ByteBlock> pieces = ProtocolFrame::Pieces('1', B({0x41, 0xC1, 0x42}));
  // Seven pieces for three text bytes: the header, one per text byte, the two check bytes and the
  // end byte.
  ASSERT_EQ(pieces.size(), 1u + 3u + 3u);
  EXPECT_EQ(pieces[0].size(), 7u);
  EXPECT_EQ(pieces[2], B({0x7D, 0xE1}));
  EXPECT_EQ(pieces.back(), B({0xC1}));
}

TEST(ProtocolFrame, LengthLimits) {
  // Empty text, and text of 10000 bytes or more that the four length digits can't hold, give no
  // pieces at all.
  EXPECT_TRUE(ProtocolFrame::Pieces('1', Bytes{}).empty());
  EXPECT_TRUE(ProtocolFrame::Pieces('1', Bytes(10000, 0x41)).empty());
  const std::vector<ByteBlock> longest = ProtocolFrame::Pieces('1', Bytes(9999, 0x41));
  ASSERT_FALSE(longest.empty());
  EXPECT_EQ(longest[0], B({0xC0, 0x44, 0x31, 0x39, 0x39, 0x39, 0x39}));
}

}  // namespace
