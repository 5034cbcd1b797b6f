#pragma once
// Pure reading of what the printer sends back to the magnetic stripe and
// smart card page: the hex dump line of a reply and the verdict on a card
// reply.
#include <QString>
#include <cstdint>

#include "pages/card/CardCommand.h"

class MsrReply {
 public:
  static constexpr int kDumpBytesPerLine = 16;

  // Each byte as a blank and two upper-case hex digits, CR LF after every
  // sixteenth byte (so a reply of exactly sixteen bytes ends in CR LF).
  static QString Dump(const uint8_t* bytes, int length);
  // Whether reply judged for check is good: it begins C0 AA C0 C0 CC (the
  // poll's echo, then a reply frame with a good status), and a slot check
  // reply goes on 81 00 01 (a card in the slot). Bytes past length count as
  // zero, as in a zero-filled receive buffer.
  static bool IsGood(CardCheck check, const uint8_t* bytes, int length);
  // "OK" or "NG".
  static QString Verdict(bool good);
};
