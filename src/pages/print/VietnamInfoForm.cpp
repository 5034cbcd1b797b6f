#include "pages/print/VietnamInfoForm.h"

#include <string_view>

namespace {

using namespace std::string_view_literals;

// Printer commands of the block; ESC NUL "b" n and ESC NUL "i" n switch the printer's "b" and
// "i" attributes, which set off the utility's name, the subtitle and the footer.
constexpr std::string_view kInitialise = "\x1B\x40"sv;
constexpr std::string_view kCodeTable255 = "\x1B\x74\xFF"sv;
constexpr std::string_view kCentre = "\x1B\x61\x01"sv;
constexpr std::string_view kLeft = "\x1B\x61\x00"sv;
constexpr std::string_view kAttributeBOn = "\x1B\x00\x62\x01"sv;
constexpr std::string_view kAttributeBOff = "\x1B\x00\x62\x00"sv;
constexpr std::string_view kAttributeIOn = "\x1B\x00\x69\x01"sv;
constexpr std::string_view kAttributeIOff = "\x1B\x00\x69\x00"sv;

// Neutral, fictitious sample values, precomposed UTF-8, with the byte lengths of the form:
// the utility's name (26 characters, 33 bytes), a 9-character customer code, a personal
// name of 27 bytes and a street address of 37 bytes.
constexpr std::string_view kUtilityName = "CÔNG TY ĐIỆN LỰC SÔNG XANH"sv;
constexpr std::string_view kCustomerCode = "KH0001234"sv;
constexpr std::string_view kCustomerName = "Đặng Thị Thùy Dương"sv;
constexpr std::string_view kStreetAddress = "Số 12 Đường Số 3, Phường 1"sv;

// One piece of the block: its text (or command), the sample value that follows a label, then
// `lineEnds` line feeds.
struct Piece {
  std::string_view text;
  std::string_view sample;
  int lineEnds;
};

// The block in order. The amounts are sample text and print as they stand.
constexpr Piece kPieces[] = {
    {kInitialise, {}, 0},
    {kCodeTable255, {}, 0},
    {kCentre, {}, 0},
    {kAttributeBOn, {}, 1},
    {kUtilityName, {}, 1},
    {kAttributeBOff, {}, 0},
    {"----------------------------"sv, {}, 2},
    {"THÔNG BÁO"sv, {}, 1},
    {kAttributeIOn, {}, 0},
    {"Chỉ số và thanh toán tiền điện"sv, {}, 2},
    {kAttributeIOff, {}, 0},
    {kLeft, {}, 0},
    {"Mã KH: "sv, kCustomerCode, 1},
    {"Tên KH: "sv, kCustomerName, 1},
    {"Đ/c: "sv, kStreetAddress, 2},
    {"Kỳ - Tháng / Năm: 1-4/2015"sv, {}, 2},
    {"CSM    : 2293"sv, {}, 1},
    {"CSC    : 2093"sv, {}, 1},
    {"ĐNTT   : 200 (kwh)"sv, {}, 2},
    {"Chi tiết:"sv, {}, 1},
    {"ĐTT     Đ/giá\t       TT"sv, {}, 1},
    {"50   x  1,388  =   69,400"sv, {}, 1},
    {"50   x  1,433  =   30,705"sv, {}, 1},
    {"100  x  1,660  =  166,000"sv, {}, 2},
    {"Tạm tính:"sv, {}, 1},
    {"Tiền:   307,050 (vnd)"sv, {}, 1},
    {"Thuế:    30,705 (vnd)"sv, {}, 1},
    {"Tổng:   337,755 (vnd)"sv, {}, 2},
    {"--------------------------------"sv, {}, 1},
    {kAttributeIOn, {}, 0},
    {"Thông báo này không thay cho hóa đơn (GTGT) tiền điện."sv, {}, 4},
    {kAttributeIOff, {}, 0},
};

constexpr uint8_t kLineFeed = 0x0A;

void Append(ByteBlock& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

}  // namespace

ByteBlock VietnamInfoForm::Block() {
  ByteBlock block;
  for (const Piece& piece : kPieces) {
    Append(block, piece.text);
    Append(block, piece.sample);
    block.insert(block.end(), static_cast<std::size_t>(piece.lineEnds), kLineFeed);
  }
  return block;
}

SendScript VietnamInfoForm::Script() {
  SendScript script;
  script.Send(Block());
  return script;
}
