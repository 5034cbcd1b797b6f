#pragma once
// Bytes as hexadecimal text, the way logs, dumps and test failures show them.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>

namespace pb {

// "1B 40 0A": two upper-case digits a byte, one space between bytes. At most maxBytes bytes are
// shown; when some are left out, " ..." follows.
std::string HexBytes(std::span<const uint8_t> bytes, std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

}  // namespace pb
