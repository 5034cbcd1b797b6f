// The Vietnam info form: one block, checked against the form's table line by line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "TestBytes.h"
#include "pages/print/VietnamInfoForm.h"

namespace {

using testbytes::Ascii;
using testbytes::B;
using testbytes::Bytes;
using testbytes::Hex;

// The lines of the block (split at LF) with the printer commands at their start taken off.
std::vector<std::string> TextLines(const Bytes& block) {
  std::vector<std::string> lines(1);
  for (std::size_t at = 0; at < block.size();) {
    if (block[at] == 0x0A) {
      lines.emplace_back();
      ++at;
    } else if (block[at] == 0x1B && lines.back().empty()) {
      // ESC NUL x n is four bytes, ESC @ two, ESC t n and ESC a n three.
      at += block[at + 1] == 0x00 ? 4 : block[at + 1] == 0x40 ? 2 : 3;
    } else {
      lines.back().push_back(static_cast<char>(block[at++]));
    }
  }
  return lines;
}

std::size_t Characters(const std::string& utf8) {
  return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

TEST(VietnamInfoForm, OneSendOf643Bytes) {
  const SendScript script = VietnamInfoForm::Script();
  ASSERT_EQ(script.Steps().size(), 1u);
  EXPECT_EQ(script.Steps()[0].kind, SendStep::Kind::Send);
  const Bytes block = script.Steps()[0].bytes;
  EXPECT_EQ(block.size(), 643u);
  EXPECT_EQ(Bytes(block.begin(), block.begin() + 13),
            B({0x1B, 0x40, 0x1B, 0x74, 0xFF, 0x1B, 0x61, 0x01, 0x1B, 0x00, 0x62, 0x01, 0x0A}))
      << Hex(block);
  EXPECT_EQ(Bytes(block.end() - 8, block.end()), B({0x0A, 0x0A, 0x0A, 0x0A, 0x1B, 0x00, 0x69, 0x00})) << Hex(block);
}

// Each line of the table with its length in bytes before the line end; the four sample values
// (nullptr) are checked by their prefix and length only.
struct LineCase {
  const char* text;
  const char* prefix;
  std::size_t bytes;
};

const LineCase kLines[] = {
    {"", nullptr, 0},
    {nullptr, "", 33},
    {"----------------------------", nullptr, 28},
    {"", nullptr, 0},
    {"THÔNG BÁO", nullptr, 11},
    {"Chỉ số và thanh toán tiền điện", nullptr, 41},
    {"", nullptr, 0},
    {nullptr, "Mã KH: ", 17},
    {nullptr, "Tên KH: ", 36},
    {nullptr, "Đ/c: ", 43},
    {"", nullptr, 0},
    {"Kỳ - Tháng / Năm: 1-4/2015", nullptr, 30},
    {"", nullptr, 0},
    {"CSM    : 2293", nullptr, 13},
    {"CSC    : 2093", nullptr, 13},
    {"ĐNTT   : 200 (kwh)", nullptr, 19},
    {"", nullptr, 0},
    {"Chi tiết:", nullptr, 11},
    {"ĐTT     Đ/giá\t       TT", nullptr, 26},
    {"50   x  1,388  =   69,400", nullptr, 25},
    {"50   x  1,433  =   30,705", nullptr, 25},
    {"100  x  1,660  =  166,000", nullptr, 25},
    {"", nullptr, 0},
    {"Tạm tính:", nullptr, 12},
    {"Tiền:   307,050 (vnd)", nullptr, 23},
    {"Thuế:    30,705 (vnd)", nullptr, 23},
    {"Tổng:   337,755 (vnd)", nullptr, 23},
    {"", nullptr, 0},
    {"--------------------------------", nullptr, 32},
    {"Thông báo này không thay cho hóa đơn (GTGT) tiền điện.", nullptr, 66},
    {"", nullptr, 0},
    {"", nullptr, 0},
    {"", nullptr, 0},
    {"", nullptr, 0},
};

TEST(VietnamInfoForm, LinesFollowTheTable) {
  const std::vector<std::string> lines = TextLines(VietnamInfoForm::Block());
  ASSERT_EQ(lines.size(), std::size(kLines));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const LineCase& c = kLines[i];
    EXPECT_EQ(lines[i].size(), c.bytes) << "line " << i << ": " << lines[i];
    if (c.text) {
      EXPECT_EQ(lines[i], c.text) << "line " << i;
    } else {
      EXPECT_TRUE(lines[i].starts_with(c.prefix)) << "line " << i << ": " << lines[i];
    }
  }
  EXPECT_EQ(Characters(lines[1]), 26u) << lines[1];
  EXPECT_EQ(Characters(lines[7]) - Characters("Mã KH: "), 9u) << lines[7];
}

TEST(VietnamInfoForm, PrecomposedUtf8WithOneTab) {
  const Bytes block = VietnamInfoForm::Block();
  // Combining diacritics (U+0300 .. U+036F) would start with CC or CD.
  EXPECT_EQ(std::count(block.begin(), block.end(), 0xCC) + std::count(block.begin(), block.end(), 0xCD), 0);
  const auto contains = [&](const Bytes& part) {
    return std::search(block.begin(), block.end(), part.begin(), part.end()) != block.end();
  };
  EXPECT_TRUE(contains(B({0xC4, 0x90})));        // Đ
  EXPECT_TRUE(contains(B({0xE1, 0xBB, 0x87})));  // ệ
  EXPECT_EQ(std::count(block.begin(), block.end(), 0x09), 1);
  EXPECT_TRUE(contains(Ascii("gi\xC3\xA1\t       TT\n")));
}

}  // namespace
