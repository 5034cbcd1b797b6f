#pragma once
// Byte-level codecs shared by the decoder and the reply builder: the card reader's check value
// and SLIP framing, the raster line compression and the PCX run-length code.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vp::codec {

// CRC-16/MAXIM-DOW: polynomial 8005h reflected, initial value 0000h, final XOR FFFFh.
// Crc16Maxim of "123456789" is 44C2h.
uint16_t Crc16Maxim(std::span<const uint8_t> bytes);

// SLIP escaping of a frame body (C0 -> DB DC, DB -> DB DD); no delimiters added.
std::vector<uint8_t> SlipEscape(std::span<const uint8_t> body);

// Reverses SlipEscape. Returns nullopt and sets `problem` when a DB is not followed by DC or
// DD (a DB at the very end counts as such).
std::optional<std::vector<uint8_t>> SlipUnescape(std::span<const uint8_t> escaped,
                                                 std::string& problem);

// A whole card frame: C0, escaped (payload + CRC high byte first), C0.
std::vector<uint8_t> CardFrame(std::span<const uint8_t> payload);

// Raster line compression: control byte 80h + k is followed by k literal bytes, C0h + k by one
// byte that stands for k copies of itself (k = 0 .. 63). Bytes below 80h are not control bytes.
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
RasterScan ScanRasterLine(std::span<const uint8_t> data, std::size_t target,
                          RasterScan resume = {});

// Expands raster data; for building and checking test lines. Stops at the first bad control
// byte or at the end of `data`.
std::vector<uint8_t> ExpandRasterLine(std::span<const uint8_t> compressed);

// PCX run-length code: a byte C0h + k repeats the next byte k times; a byte below C0h stands
// for itself. Same contract as ScanRasterLine but a PCX run never fails; runs may cross rows.
struct PcxScan {
  std::size_t consumed = 0;
  std::size_t decoded = 0;
  bool complete = false;  // decoded reached the target
};
PcxScan ScanPcxData(std::span<const uint8_t> data, std::size_t target, PcxScan resume = {});

// The fields of a 128-byte PCX header that decide the length of its data.
struct PcxHeader {
  uint8_t manufacturer = 0, version = 0, encoding = 0, bits_per_pixel = 0;
  uint16_t xmin = 0, ymin = 0, xmax = 0, ymax = 0, hres = 0, vres = 0;
  uint8_t planes = 0;
  uint16_t bytes_per_line = 0;
  uint16_t Width() const { return static_cast<uint16_t>(xmax - xmin + 1); }
  uint16_t Height() const { return static_cast<uint16_t>(ymax - ymin + 1); }
  // Decoded image size: rows x planes x bytes per line.
  std::size_t DataBytes() const {
    return static_cast<std::size_t>(ymax - ymin + 1) * planes * bytes_per_line;
  }
};
inline constexpr std::size_t kPcxHeaderBytes = 128;

// Reads the header from the first 128 bytes (caller guarantees the size).
PcxHeader ReadPcxHeader(std::span<const uint8_t, kPcxHeaderBytes> header);

// Empty when the header describes an image this printer can take, else why not.
std::string PcxHeaderProblem(const PcxHeader& header, std::size_t max_data_bytes);

}  // namespace vp::codec
