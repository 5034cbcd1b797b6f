#pragma once
// The carrier barcode form of the print page: page-mode copies of a test text, rows of
// double-byte Shift-JIS characters, the seven GS1 DataBar symbol types and a MaxiCode symbol,
// each command or piece its own send.
#include <cstdint>

#include "send/SendScript.h"

class CarrierBarcodeForm {
 public:
  static constexpr int kCopies = 20;
  // The Shift-JIS lead bytes whose rows the job prints.
  static constexpr uint8_t kLeadBytes[] = {0x81, 0x82, 0x83, 0x88, 0x89};

  // The whole job.
  static SendScript Script();
};
