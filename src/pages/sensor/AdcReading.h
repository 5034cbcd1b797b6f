#pragma once
// One reply to an analogue channel query as the analogue sensor page shows
// and judges it: the bytes in hex, the reading, and its verdict for a model.
#include <QString>
#include <cstddef>
#include <cstdint>

struct AdcReading {
  static inline const QString kOk = QStringLiteral("OK");
  static inline const QString kNg = QStringLiteral("NG");
  static inline const QString kUnsure = QStringLiteral("XX");

  QString hexText;  // " %02X" for every byte of the reply
  int32_t value = 0;

  // One byte is its own value; two or more give the first two as a
  // big-endian reading (a longer batch is replies merged by the link, and
  // adding up all their bytes would give a reading no sensor made).
  static AdcReading Decode(const uint8_t* bytes, size_t length);
  // The log line: the hex text, the reading in parentheses, CR LF.
  QString LogLine() const;
  // Model 0 (JT printer): 870 and up NG, 125 and below OK, between XX.
  // Any other model: above 400 NG, below 400 OK, 400 itself XX.
  QString Verdict(int model) const;
};
