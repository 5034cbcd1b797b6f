/*
 * Judges card replies against fixed byte prefixes and turns replies into hex dump text. IsGood
 * picks the prefix for the check; a slot check needs the longer prefix.
 */
#include "pages/card/MsrReply.h"

#include <array>
#include <span>

namespace {

constexpr std::array<uint8_t, 5> kGoodReply = {0xC0, 0xAA, 0xC0, 0xC0, 0xCC};
constexpr std::array<uint8_t, 8> kCardPresent = {0xC0, 0xAA, 0xC0, 0xC0, 0xCC, 0x81, 0x00, 0x01};

bool BeginsWith(const uint8_t* bytes, int length, std::span<const uint8_t> expected) {
  for (size_t i = 0; i < expected.size(); ++i) {
    // A short reply is padded with zeros: a six-byte reply matches kCardPresent at index 6 (00)
    // but fails at index 7 (01).
    const uint8_t byte = static_cast<int>(i) < length ? bytes[i] : 0;
    if (byte != expected[i]) return false;
  }
  return true;
}

}  // namespace

QString MsrReply::Dump(const uint8_t* bytes, int length) {
  QString text;
  // Three characters per byte plus two for each CR LF: 20 bytes reserve 60 + 2 = 62.
  text.reserve(length * 3 + (length / kDumpBytesPerLine) * 2);
  for (int i = 0; i < length; ++i) {
    text += QStringLiteral(" %1").arg(bytes[i], 2, 16, QLatin1Char('0')).toUpper();
    if ((i + 1) % kDumpBytesPerLine == 0) text += QStringLiteral("\r\n");
  }
  return text;
}

bool MsrReply::IsGood(CardCheck check, const uint8_t* bytes, int length) {
  if (check == CardCheck::Slot) return BeginsWith(bytes, length, kCardPresent);
  return BeginsWith(bytes, length, kGoodReply);
}

QString MsrReply::Verdict(bool good) { return good ? QStringLiteral("OK") : QStringLiteral("NG"); }
