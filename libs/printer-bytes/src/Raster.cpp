/*
 * Measures and expands lines in the printer's compressed raster format. ScanRasterLine only
 * counts: it walks the control bytes, adds each one's count and steps over its data, so a caller
 * can find where a line ends without building it. ExpandRasterLine builds the actual bytes.
 */
#include "printer-bytes/Raster.h"

#include <algorithm>

namespace pb {

namespace {
constexpr uint8_t kRasterLiteral = 0x80;
constexpr uint8_t kRunFlag = 0xC0;
constexpr uint8_t kCountMask = 0x3F;
}  // namespace

RasterScan ScanRasterLine(std::span<const uint8_t> data, std::size_t target, RasterScan scan) {
  // The end state is reset on each call, so a resumed scan reports what this call found rather
  // than what the earlier one found.
  scan.end = RasterScan::End::kNeedMore;
  while (scan.expanded < target) {
    if (scan.consumed >= data.size()) return scan;
    const uint8_t control = data[scan.consumed];
    if (control < kRasterLiteral) {
      scan.end = RasterScan::End::kBadControl;
      return scan;
    }
    const std::size_t count = control & kCountMask;
    // Controls 80h to BFh are literals and C0h to FFh are runs. Both keep their count in the low
    // six bits.
    const bool run = (control & kRunFlag) == kRunFlag;
    // C5h needs 2 bytes, the control and one value. 83h needs 4, the control and three literals.
    const std::size_t needed = 1 + (run ? 1 : count);
    // A run cut off by the end of data is not consumed. This leaves consumed at its control byte
    // for the next call.
    if (data.size() - scan.consumed < needed) return scan;
    scan.consumed += needed;
    scan.expanded += count;
  }
  // With a target of 10, runs of 4 then 8 reach 12 and give kOverrun.
  scan.end = scan.expanded == target ? RasterScan::End::kComplete : RasterScan::End::kOverrun;
  return scan;
}

std::vector<uint8_t> ExpandRasterLine(std::span<const uint8_t> compressed) {
  std::vector<uint8_t> out;
  std::size_t i = 0;
  while (i < compressed.size() && compressed[i] >= kRasterLiteral) {
    const std::size_t count = compressed[i] & kCountMask;
    if ((compressed[i] & kRunFlag) == kRunFlag) {
      if (i + 1 >= compressed.size()) break;
      out.insert(out.end(), count, compressed[i + 1]);
      i += 2;
    } else {
      // A literal cut short by the end of data yields only the bytes present.
      const std::size_t take = std::min(count, compressed.size() - i - 1);
      out.insert(out.end(), compressed.begin() + static_cast<std::ptrdiff_t>(i + 1),
                 compressed.begin() + static_cast<std::ptrdiff_t>(i + 1 + take));
      i += 1 + count;
    }
  }
  return out;
}

}  // namespace pb
