#pragma once
// The traffic citation form of the print page: four page-mode pages on 3-inch paper filled
// with built-in sample data (A: the driver's fine payment notice, B and C: the fine receipt and
// its copy, D: a drunk-driving enforcement result). Each page selects one of the printer's
// stored images, then places every text at its own position; pages A and D also carry a
// signature and a seal as inline PCX images, handed over one byte per send.
#include <cstdint>

#include "printer-bytes/ByteBlock.h"
#include "send/SendScript.h"

class TrafficCitationForm {
 public:
  enum class Page { A, B, C, D };
  static constexpr uint16_t kPageWidth = 576;

  // One page: head (initialise, page mode, print area, clear, stored image, print mode,
  // title size), the title, normal size, the other fields, then the page's end.
  static SendScript PageScript(Page page);
  // Pages A, B, C and D in order, with no pause.
  static SendScript Script();
  // ESC "f" FF followed by the PCX file: an inline image.
  static ByteBlock InlineImage(const ByteBlock& pcxFile);
};
