/*
 * Expands the lead byte list into one row per lead byte, in list order; an empty list adds
 * nothing.
 */
#include "pages/print/DoubleByteRows.h"

SendScript DoubleByteRows::Script(std::span<const uint8_t> leadBytes) {
  SendScript script;
  for (uint8_t lead : leadBytes) {
    // An int counter lets the loop reach 0xFC without wrapping.
    for (int trail = kFirstTrail; trail <= kLastTrail; ++trail) {
      if (trail == kSkippedTrail) continue;
      script.Send({lead});
      script.Send({static_cast<uint8_t>(trail)});
    }
    script.Send({0x0A});
    script.Send({0x0A});
    script.Pause(kRowPauseMs);
  }
  return script;
}
