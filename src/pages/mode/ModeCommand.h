#pragma once
// Pure builders for the mode setting page: the mode setting text from the
// page's radio choices (plain, or framed for the printer's checked text
// transport), auto sensing, the black-mark threshold and test, and the
// power-down time.
#include <QString>
#include <cstdint>

#include "printer-bytes/ByteBlock.h"

// The checked member of each radio group as its place in the group, in the
// order the page lists them. An index outside the group (no member checked)
// counts as the group's last member, as the page's chain of tests does.
struct ModeChoice {
  int mode = 2;     // Mode0 .. Mode4
  int baud = 3;     // 9600, 19200, 38400, 57600, 115200
  int density = 0;  // LOW, Medium, High, High+1, High+2
  int mark = 0;     // No USE, USE, Gap/Hole, USE(Back)
  int sensor = 0;   // LOW, Medium1, Medium2, High, AUTO
};

struct ThresholdResult {
  QString refusal;    // non-empty: show it and send nothing
  ByteBlock command;  // the one send when allowed
};

class ModeCommand {
 public:
  static constexpr int kModeCount = 5;
  static constexpr int kBaudCount = 5;
  static constexpr int kDensityCount = 5;
  static constexpr int kMarkCount = 4;
  static constexpr int kSensorCount = 5;
  static constexpr int kCommandBytes = 24;
  // The frame's channel character for the mode setting text.
  static constexpr char kFrameChannel = '0';
  static constexpr int32_t kThresholdMax = 65535;
  static constexpr int kPowerDownCodes = 11;

  // ESC "r" and the 22 characters "m,bbbbbb,8,N,1,d,k,s,1": comm mode, baud
  // rate, data bits, parity, stop bits, density, mark, sensor.
  static ByteBlock Build(const ModeChoice& choice);
  // The same 24 bytes inside the framed text transport: 34 bytes, as the
  // check bytes of this text never need escaping.
  static ByteBlock Framed(const ModeChoice& choice);
  // ESC NUL "A": the printer calibrates its sensor itself.
  static ByteBlock AutoSensing() { return {0x1B, 0x00, 0x41}; }
  // ESC "z" ESC "y": the printer runs its black-mark test.
  static ByteBlock BlackMarkTest() { return {0x1B, 0x7A, 0x1B, 0x79}; }
  // ESC "P" and the threshold, low byte first. A value outside
  // 0 .. kThresholdMax is refused rather than cut to 16 bits.
  static ThresholdResult BlackMarkThreshold(int32_t value);
  // ESC NUL "P" and the code (the power-down list's index); empty, so that
  // nothing is sent, for no selection or a code outside the list.
  static ByteBlock PowerDown(int code);
};
