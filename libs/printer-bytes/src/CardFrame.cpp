/*
 * Builds one card frame: copies the payload, appends its CRC high byte first, SLIP-escapes the
 * whole body and wraps it in C0 delimiters.
 */
#include "printer-bytes/CardFrame.h"

#include "printer-bytes/Crc16.h"
#include "printer-bytes/Slip.h"

namespace pb {

std::vector<uint8_t> CardFrame(std::span<const uint8_t> payload) {
  std::vector<uint8_t> body(payload.begin(), payload.end());
  // The CRC covers the raw payload only. Escaping comes after appending it, so a C0 or DB byte
  // inside the CRC cannot end the frame early.
  const uint16_t crc = Crc16Maxim(payload);
  body.push_back(static_cast<uint8_t>(crc >> 8));
  body.push_back(static_cast<uint8_t>(crc & 0xFF));
  std::vector<uint8_t> frame{kSlipEnd};
  const std::vector<uint8_t> escaped = SlipEscape(body);
  frame.insert(frame.end(), escaped.begin(), escaped.end());
  frame.push_back(kSlipEnd);
  return frame;
}

}  // namespace pb
