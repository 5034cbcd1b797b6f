/*
 * Turns the mode page's choices into printer bytes. A group index outside its group falls back to
 * the group's last member. The threshold and power-down builders refuse, or return an empty block,
 * for values they cannot encode.
 */
#include "pages/mode/ModeCommand.h"

#include <array>
#include <string>

#include "send/ProtocolFrame.h"

namespace {

constexpr std::array<int, ModeCommand::kBaudCount> kBauds = {9600, 19200, 38400, 57600, 115200};

// An unchecked group gives -1, so with a count of 5 it becomes 4.
int InGroup(int index, int count) { return (index >= 0 && index < count) ? index : count - 1; }

char Digit(int index, int count) { return static_cast<char>('0' + InGroup(index, count)); }

// The baud rate as six digits with leading zeros.
std::string SixDigits(int value) {
  std::string digits = std::to_string(value);
  return std::string(6 - digits.size(), '0') + digits;
}

}  // namespace

ByteBlock ModeCommand::Build(const ModeChoice& choice) {
  // For the defaults {2,3,0,0,0} the result is ESC, "r" and the 22 characters
  // "2,057600,8,N,1,0,0,0,1", 24 bytes in all.
  const std::string text = std::string("\x1Br") + Digit(choice.mode, kModeCount) + ',' +
                           SixDigits(kBauds[InGroup(choice.baud, kBaudCount)]) + ",8,N,1," +
                           Digit(choice.density, kDensityCount) + ',' + Digit(choice.mark, kMarkCount) + ',' +
                           Digit(choice.sensor, kSensorCount) + ",1";
  return ByteBlock(text.begin(), text.end());
}

ByteBlock ModeCommand::Framed(const ModeChoice& choice) { return ProtocolFrame::Block(kFrameChannel, Build(choice)); }

ThresholdResult ModeCommand::BlackMarkThreshold(int32_t value) {
  if (value < 0 || value > kThresholdMax) return {QStringLiteral("Enter an integer between 0 and 65535."), {}};
  // The low byte goes first: 1000 is sent as 1B 50 E8 03.
  return {{}, {0x1B, 0x50, static_cast<uint8_t>(value & 0xFF), static_cast<uint8_t>(value >> 8)}};
}

ByteBlock ModeCommand::PowerDown(int code) {
  if (code < 0 || code >= kPowerDownCodes) return {};
  return {0x1B, 0x00, 0x50, static_cast<uint8_t>(code)};
}
