/*
 * Turns a raw analogue reply into its hex text and reading, then judges the reading against the
 * chosen model's thresholds.
 */
#include "pages/sensor/AdcReading.h"

namespace {
constexpr int32_t kJtNoPaperFrom = 870;  // model 0: no paper (2.8 V)
constexpr int32_t kJtPaperUpTo = 125;    // model 0: paper present (0.4 V)
constexpr int32_t kLa2Limit = 400;       // models 1 and 2
}  // namespace

AdcReading AdcReading::Decode(const uint8_t* bytes, size_t length) {
  AdcReading reading;
  for (size_t i = 0; i < length; ++i) reading.hexText += QString::asprintf(" %02X", bytes[i]);
  if (length == 1) reading.value = bytes[0];
  // Bytes 03 6A give 3 * 256 + 106 = 874, NG for model 0. An empty reply keeps value 0 and an
  // empty hex text.
  if (length >= 2) reading.value = bytes[0] * 256 + bytes[1];
  return reading;
}

QString AdcReading::LogLine() const { return hexText + " (" + QString::number(value) + ")\r\n"; }

QString AdcReading::Verdict(int model) const {
  if (model == 0) {
    if (value >= kJtNoPaperFrom) return kNg;
    if (value <= kJtPaperUpTo) return kOk;
    return kUnsure;
  }
  if (value > kLa2Limit) return kNg;
  if (value < kLa2Limit) return kOk;
  return kUnsure;
}
