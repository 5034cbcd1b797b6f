/*
 * Computes the card reader's 16-bit check value bit by bit, least significant bit first, without a
 * lookup table.
 */
#include "printer-bytes/Crc16.h"

namespace pb {

uint16_t Crc16Maxim(std::span<const uint8_t> bytes) {
  uint16_t crc = 0x0000;
  for (uint8_t b : bytes) {
    crc ^= b;
    for (int bit = 0; bit < 8; ++bit) {
      // A001h is 8005h with its bit order reversed, which lets the register shift right.
      crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : static_cast<uint16_t>(crc >> 1);
    }
  }
  return static_cast<uint16_t>(crc ^ 0xFFFF);
}

}  // namespace pb
