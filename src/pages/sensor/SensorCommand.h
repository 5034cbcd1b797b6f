#pragma once
// Pure builders for the sensor commands that the paper sensor page and the
// analogue sensor page send: the status request, the mark-sensor side, paper
// and auto sensing, and the analogue channel query.
#include <optional>

#include "printer-bytes/ByteBlock.h"

class SensorCommand {
 public:
  static constexpr int kChannelCount = 8;  // AN0 .. AN7

  // ESC "v": asks for the paper-sensor status byte.
  static ByteBlock StatusRequest() { return {0x1B, 0x76}; }
  // ESC "G" 0 / ESC "G" 1: mark sensor on the mechanism side / on the cover side.
  static ByteBlock MechaSensorOn() { return {0x1B, 0x47, 0x00}; }
  static ByteBlock CoverSensorOn() { return {0x1B, 0x47, 0x01}; }
  // ESC "z" ESC "y": paper sensing.
  static ByteBlock PaperSensing() { return {0x1B, 0x7A, 0x1B, 0x79}; }
  // ESC NUL "A": auto sensing.
  static ByteBlock AutoSensing() { return {0x1B, 0x00, 0x41}; }
  // ESC NUL "?" and the channel as one ASCII digit; nothing for a channel
  // outside 0..7 (a channel combo with no selection).
  static std::optional<ByteBlock> ChannelQuery(int channel);
};
