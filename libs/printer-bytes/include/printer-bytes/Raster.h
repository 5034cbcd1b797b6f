#pragma once
// Raster line compression of the printer's compressed raster command: control byte 80h + k is
// followed by k literal bytes, C0h + k by one byte that stands for k copies of itself
// (k = 0 .. 63). Bytes below 80h are not control bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace pb {

struct RasterScan {
  std::size_t consumed = 0;  // compressed bytes that belong to the line
  std::size_t expanded = 0;  // bytes they expand to
  enum class End { kComplete, kOverrun, kBadControl, kNeedMore } end = End::kNeedMore;
};

// Scans compressed data from `start` until it expands to at least `target` bytes. `resume`
// carries a previous scan of the same data (consumed/expanded) so a caller fed piecewise does
// not scan again from the beginning. Never reads past `data`.
//   kComplete:   expanded == target exactly.
//   kOverrun:    the last run took the line past target (expanded > target).
//   kBadControl: data[consumed] is below 80h; the line ends before it.
//   kNeedMore:   data ran out, possibly in the middle of a run.
RasterScan ScanRasterLine(std::span<const uint8_t> data, std::size_t target, RasterScan resume = {});

// Expands raster data; for building and checking lines. Stops at the first bad control byte or
// at the end of `data`.
std::vector<uint8_t> ExpandRasterLine(std::span<const uint8_t> compressed);

}  // namespace pb
