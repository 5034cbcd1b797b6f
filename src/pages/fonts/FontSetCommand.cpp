/*
 * Turns the font page's size and table selections into either one set command or a refusal text,
 * and lists the sample print's sends. It keeps no state, so each call builds its result anew.
 */
#include "pages/fonts/FontSetCommand.h"

#include <array>
#include <string_view>

namespace {

// Indexes 0 to 24 map to the same codes, 25 to 30, 26 to 29 to 40 to 43, 30 to 50 and 31 to 255.
constexpr std::array<uint8_t, FontSetCommand::kTableCount> kTableCodes = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
    16, 17, 18, 19, 20, 21, 22, 23, 24, 30, 40, 41, 42, 43, 50, 255};

bool IsSmallSize(int sizeIndex) { return sizeIndex == 1 || sizeIndex == 2; }
bool IsWideOnlyTable(uint8_t code) { return (code >= 40 && code <= 43) || code == 50; }

ByteBlock Text(std::string_view text) { return ByteBlock(text.begin(), text.end()); }

// The character run: 224 cells of SP and a code, a LF before every cell k
// with (k + 1) a multiple of 12; codes 21h..FFh, then 00h.
void AppendCharacterRun(std::vector<ByteBlock>& sends) {
  uint8_t code = 0x20;
  for (int cell = 1; cell <= 224; ++cell) {
    // Breaks fall before cells 11, 23 and so on up to 215, which is 18 breaks. The first line
    // therefore holds 10 cells and each later one 12.
    if ((cell + 1) % 12 == 0) sends.push_back({0x0A});
    sends.push_back({0x20});
    ++code;
    sends.push_back({code});
  }
}

}  // namespace

uint8_t FontSetCommand::TableCode(int tableIndex) {
  // Out of range gives the same code as index 0, so Build then sets table 0 without a refusal.
  if (tableIndex < 0 || tableIndex >= kTableCount) return 0;
  return kTableCodes[static_cast<size_t>(tableIndex)];
}

FontSetResult FontSetCommand::Build(int sizeIndex, int tableIndex) {
  const uint8_t table = TableCode(tableIndex);
  if (table == 30 && IsSmallSize(sizeIndex)) return {QStringLiteral("You can only set the font size 12x24."), {}};
  if (IsWideOnlyTable(table) && IsSmallSize(sizeIndex))
    return {QStringLiteral("You can only set the font size 12x24(16x24)."), {}};
  const auto size = static_cast<uint8_t>(sizeIndex & 0xFF);
  return {{}, {0x1B, 0x1C, 0x2B, 0x01, 0x00, 0x06, 0x00, 0x1B, 0x21, size, 0x1B, 0x74, table}};
}

std::vector<ByteBlock> FontSetCommand::SamplePrint() {
  std::vector<ByteBlock> sends = {
      {0x1B, 0x40},
      Text("Font Size Print Test\r\n"),
      Text("12345678901234567890123456789012\r\n"),
      Text("\r\n"),
      Text("Font Table Print Test\r\n"),
  };
  AppendCharacterRun(sends);
  sends.push_back({0x0A});
  sends.push_back({0x0A});
  return sends;
}
