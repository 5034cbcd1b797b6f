#pragma once
// The Latin form job of the print page: no text at all, but compressed raster lines, a
// checkered field of small figures sent sixteen times over and then a solid black band.
// Every line is 72 bytes (576 dots) wide once expanded.
#include <cstddef>
#include <cstdint>
#include <span>

#include "printer-bytes/ByteBlock.h"
#include "send/SendScript.h"

class LatinFormPattern {
 public:
  static constexpr uint8_t kLineBytes = 72;
  static constexpr int kPatternCopies = 16;
  static constexpr int kBandCopies = 4;

  // ESC X "3" 72 01, the compressed line, ESC X "2" n.
  static ByteBlock RasterLine(std::span<const uint8_t> compressed, uint8_t n);
  // 20 lines of repeated byte pairs (1740 bytes).
  static ByteBlock PatternBlock();
  // 5 fully black lines (95 bytes).
  static ByteBlock BlackBandBlock();
  // The pattern block 16 times, LF, the band block 4 times, LF, LF: 23 sends, no pause.
  static SendScript Script();
};
