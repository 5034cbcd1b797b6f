/*
 * Builds ESC NUL ? with one ASCII digit, channel 3 giving '3' (0x33).
 */
#include "pages/sensor/SensorCommand.h"

std::optional<ByteBlock> SensorCommand::ChannelQuery(int channel) {
  if (channel < 0 || channel >= kChannelCount) return std::nullopt;
  return ByteBlock{0x1B, 0x00, 0x3F, static_cast<uint8_t>('0' + channel)};
}
