#pragma once
// The card reader's check value.
#include <cstdint>
#include <span>

namespace pb {

// CRC-16/MAXIM-DOW: polynomial 8005h reflected, initial value 0000h, final XOR FFFFh.
// Crc16Maxim of "123456789" is 44C2h.
uint16_t Crc16Maxim(std::span<const uint8_t> bytes);

}  // namespace pb
