#pragma once
// Pure builders for the magnetic stripe reader: the track read requests and
// the two ways to cancel a read.
#include "printer-bytes/ByteBlock.h"

class MsrCommand {
 public:
  // ESC "M" t: read the track combination t, 'C' .. 'G' (which tracks each
  // letter reads depends on the printer version, hence the buttons' captions).
  static ByteBlock TrackRequest(char track) { return {0x1B, 0x4D, static_cast<uint8_t>(track)}; }
  // EOT: stop waiting for a card.
  static ByteBlock CancelRead() { return {0x04}; }
  // ESC "M" "X": the secure reader's cancel.
  static ByteBlock SecureCancel() { return TrackRequest('X'); }
};
