#pragma once
// Pure builders for the font size and table page: the 13-byte set command
// with its size rule, and the sample print as the exact list of sends.
#include <QString>
#include <cstdint>
#include <vector>

using ByteBlock = std::vector<uint8_t>;

struct FontSetResult {
  QString refusal;    // non-empty: show it and send nothing
  ByteBlock command;  // the one send when allowed
};

class FontSetCommand {
 public:
  static constexpr int kTableCount = 32;
  // The code byte for a table list index; 0 for no selection or out of range.
  static uint8_t TableCode(int tableIndex);
  // sizeIndex is the size list's index (-1 for none: its low byte FF is sent).
  static FontSetResult Build(int sizeIndex, int tableIndex);
  // Every send of the sample print, in order.
  static std::vector<ByteBlock> SamplePrint();
};
