// Which character the renderer draws for a byte: the single-byte code tables, double-byte
// text chosen by its lead and trail bytes, and UTF-8 text.

#include <gtest/gtest.h>

#include "TestBytes.h"
#include "vp/CodeTables.h"

namespace vptest {
using namespace testbytes;
namespace {

struct SingleCase {
  int table;
  uint8_t byte;
  char32_t character;
};

TEST(CodeTables, SingleByteTables) {
  const SingleCase cases[] = {
      {0, 0x41, U'A'},  {0, 0x80, U'Ç'},  {0, 0xE1, U'ß'},    {1, 0xB1, U'ｱ'},  {2, 0xD5, U'ı'},
      {9, 0x80, U'А'},  {13, 0xA4, U'€'}, {14, 0x80, U'€'},   {17, 0xC0, U'А'}, {22, 0xD2, 0x0309},
      {30, 0xA1, U'ก'}, {41, 0xC7, U'ا'}, {24, 0x80, 0xFFFD}, {50, 0x41, U'A'},
  };
  vp::render::CodeTables tables;
  for (const SingleCase& c : cases) {
    EXPECT_EQ(tables.Single(c.table, c.byte), c.character) << "table " << c.table << ", byte " << int(c.byte);
  }
}

struct DoubleCase {
  uint8_t lead, trail;
  char32_t character;
};

// Korean (CP949), Shift-JIS, Big5 and GB18030 pairs as the font page's charts send them. A
// pair that fits more than one set goes by the rule: lead 81 .. 9F is Shift-JIS first.
TEST(CodeTables, DoubleBytePairsByLeadAndTrail) {
  const DoubleCase cases[] = {
      {0xB0, 0xA1, U'가'},  {0xC7, 0xD1, U'한'}, {0x82, 0xA0, U'あ'},  {0x88, 0x9F, U'亜'},  {0xA4, 0x40, U'一'},
      {0x81, 0x40, 0x3000}, {0xB0, 0x80, U'皜'}, {0xFE, 0x40, 0xFA0C}, {0x81, 0x7F, 0xFFFD},
  };
  vp::render::CodeTables tables;
  for (const DoubleCase& c : cases) {
    EXPECT_EQ(tables.Double(c.lead, c.trail), c.character) << std::hex << int(c.lead) << " " << int(c.trail);
  }
}

TEST(CodeTables, Utf8OnlyWhenValidWithAMultiByteLetter) {
  std::u32string out;
  EXPECT_TRUE(vp::render::CodeTables::Utf8(Ascii("\xC4\x90i\xE1\xBB\x87n"), out));
  EXPECT_EQ(out, U"Điện");
  EXPECT_FALSE(vp::render::CodeTables::Utf8(Ascii("plain"), out));
  EXPECT_FALSE(vp::render::CodeTables::Utf8(B({0xB0, 0xA1, 0xB0, 0xA2}), out));  // Korean pairs
  EXPECT_FALSE(vp::render::CodeTables::Utf8(B({0xE1, 0xBB}), out));              // cut short
}

}  // namespace
}  // namespace vptest
