#pragma once
// A picture as the PCX file the printer takes inline: ZSoft version 5, run-length coded,
// one bit per dot, one plane, with a header of fixed form.
#include <cstddef>
#include <cstdint>

#include "pages/print/MonoBitmap.h"
#include "printer-bytes/ByteBlock.h"

class PcxFile {
 public:
  static constexpr std::size_t kHeaderBytes = 128;
  static constexpr std::size_t kPaletteEntries = 16;

  // The 128-byte header and the coded rows. The window runs from (0, 0) to the last dot
  // (maxima inclusive); the palette is a ramp of grey levels from 0F 0F 0F down to 00 00 00.
  static ByteBlock Build(const MonoBitmap& picture, uint16_t dotsPerInch);
};
