#pragma once
// The smart card reader's frame around a command or reply payload.
#include <cstdint>
#include <span>
#include <vector>

namespace pb {

// A whole card frame: C0, SLIP-escaped (payload + its Crc16Maxim, high byte first), C0.
std::vector<uint8_t> CardFrame(std::span<const uint8_t> payload);

}  // namespace pb
