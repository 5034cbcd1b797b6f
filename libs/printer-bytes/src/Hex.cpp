/*
 * Formats bytes as hexadecimal text one nibble at a time, using a 16-character digit table.
 */
#include "printer-bytes/Hex.h"

namespace pb {

std::string HexBytes(std::span<const uint8_t> bytes, std::size_t maxBytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const std::size_t shown = bytes.size() < maxBytes ? bytes.size() : maxBytes;
  std::string out;
  // Three characters per byte covers two digits and a separator. The extra four fit " ...".
  out.reserve(shown * 3 + 4);
  for (std::size_t i = 0; i < shown; ++i) {
    if (i > 0) out += ' ';
    // The high nibble comes first, so the byte 1Bh gives "1" then "B".
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 0x0F];
  }
  if (shown < bytes.size()) out += " ...";
  return out;
}

}  // namespace pb
