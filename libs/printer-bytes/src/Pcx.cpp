/*
 * Reads, checks, measures and writes inline PCX data. ReadPcxHeader takes the fixed header fields,
 * and PcxHeaderProblem rejects headers the printer cannot take. DataBytes gives the decoded length
 * that ScanPcxData can aim at, and the scan can resume as more coded bytes arrive. EncodePcxData
 * is the inverse direction and codes each row on its own.
 */
#include "printer-bytes/Pcx.h"

#include <algorithm>

namespace pb {

namespace {
constexpr uint8_t kRunFlag = 0xC0;
constexpr uint8_t kCountMask = 0x3F;
constexpr std::size_t kMaxRun = kCountMask;

// Reads a little-endian 16-bit field, so the bytes 34h 12h give 1234h.
uint16_t Le16(std::span<const uint8_t> b, std::size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }
}  // namespace

PcxScan ScanPcxData(std::span<const uint8_t> data, std::size_t target, PcxScan scan) {
  // A run's count is added whole, so decoded can pass the target. For example, with 60 decoded and
  // a target of 62, C5h adds 5 and gives 65.
  while (scan.decoded < target && scan.consumed < data.size()) {
    const uint8_t b = data[scan.consumed];
    if ((b & kRunFlag) != kRunFlag) {
      ++scan.consumed;
      ++scan.decoded;
      continue;
    }
    // A run flag as the last byte is left unconsumed, so a later call with more data resumes at
    // that flag rather than after it.
    if (data.size() - scan.consumed < 2) break;
    scan.consumed += 2;
    // The count is 0 to 63. C0h followed by any byte uses up two coded bytes and adds nothing.
    scan.decoded += b & kCountMask;
  }
  scan.complete = scan.decoded >= target;
  return scan;
}

PcxHeader ReadPcxHeader(std::span<const uint8_t, kPcxHeaderBytes> h) {
  PcxHeader p;
  p.manufacturer = h[0];
  p.version = h[1];
  p.encoding = h[2];
  p.bits_per_pixel = h[3];
  p.xmin = Le16(h, 4);
  p.ymin = Le16(h, 6);
  p.xmax = Le16(h, 8);
  p.ymax = Le16(h, 10);
  p.hres = Le16(h, 12);
  p.vres = Le16(h, 14);
  // Planes and bytes per line sit at offsets 65 and 66 of the 128-byte header. The fields between
  // 16 and 64 are not read.
  p.planes = h[65];
  p.bytes_per_line = Le16(h, 66);
  return p;
}

std::string PcxHeaderProblem(const PcxHeader& h, std::size_t max_data_bytes) {
  if (h.manufacturer != 0x0A) return "PCX header does not begin with 0A";
  if (h.encoding != 0x01) return "PCX encoding is not run-length (01)";
  if (h.xmax < h.xmin || h.ymax < h.ymin) return "PCX window is empty (max below min)";
  // Either being zero would make DataBytes 0, leaving nothing to scan for.
  if (h.planes == 0 || h.bytes_per_line == 0) return "PCX header has no planes or no bytes per line";
  // With ymin 0, ymax 99, one plane and 80 bytes a line, DataBytes is 100 × 1 × 80 = 8000.
  if (h.DataBytes() > max_data_bytes) {
    return "PCX image of " + std::to_string(h.DataBytes()) + " bytes is larger than " + std::to_string(max_data_bytes);
  }
  return {};
}

std::vector<uint8_t> EncodePcxData(std::span<const uint8_t> rows, std::size_t bytes_per_line) {
  std::vector<uint8_t> out;
  if (bytes_per_line == 0) return out;
  out.reserve(rows.size());
  for (std::size_t row = 0; row < rows.size(); row += bytes_per_line) {
    const std::size_t end = std::min(rows.size(), row + bytes_per_line);
    for (std::size_t at = row; at < end;) {
      const uint8_t value = rows[at];
      // The run ends at the row's end, at a different byte or at 63, whichever comes first.
      std::size_t count = 1;
      while (at + count < end && rows[at + count] == value && count < kMaxRun) ++count;
      // Three 05h bytes give C3h 05h. A single C5h gives C1h C5h, since alone it would read as a
      // run flag. A single 05h stays 05h.
      if (count > 1 || (value & kRunFlag) == kRunFlag) out.push_back(static_cast<uint8_t>(kRunFlag | count));
      out.push_back(value);
      at += count;
    }
  }
  return out;
}

}  // namespace pb
