#pragma once
// The carrier barcode form of the print page: page-mode copies of a test text, rows of
// double-byte Shift-JIS characters, the seven GS1 DataBar symbol types and a MaxiCode symbol,
// each command or piece its own send.
#include <cstdint>
#include <span>

#include "send/SendScript.h"

class CarrierBarcodeForm {
 public:
  static constexpr int kCopies = 20;
  static constexpr uint32_t kRowPauseMs = 500;
  static constexpr uint8_t kLeadBytes[] = {0x81, 0x82, 0x83, 0x88, 0x89};

  // For each lead byte: the lead and each trail byte 40..7E, 80..FC as two one-byte sends,
  // then LF and LF as one-byte sends and a pause of kRowPauseMs.
  static SendScript DoubleByteRows(std::span<const uint8_t> leadBytes);
  // The whole job.
  static SendScript Script();
};
