#pragma once
// Rows of every double-byte character of some lead bytes, the font test the print jobs share:
// each character handed over as two one-byte sends, each row ended by two line feeds and a
// pause that lets the printer catch up.
#include <cstdint>
#include <span>

#include "send/SendScript.h"

class DoubleByteRows {
 public:
  static constexpr uint8_t kFirstTrail = 0x40;
  static constexpr uint8_t kLastTrail = 0xFC;
  static constexpr uint8_t kSkippedTrail = 0x7F;  // not a trail byte
  static constexpr uint32_t kRowPauseMs = 500;

  // For each lead byte in order: the lead and each trail byte 40..7E, 80..FC (188 characters)
  // as two one-byte sends, then 0A and 0A as one-byte sends, then a pause of kRowPauseMs.
  static SendScript Script(std::span<const uint8_t> leadBytes);
};
