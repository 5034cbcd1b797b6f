#pragma once
// The PCX image format as the printer takes it inline: a 128-byte header, then run-length
// coded data (a byte C0h + k repeats the next byte k times; a byte below C0h stands for itself).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pb {

// Same contract as ScanRasterLine but a PCX run never fails; runs may cross rows.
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
  std::size_t DataBytes() const { return static_cast<std::size_t>(ymax - ymin + 1) * planes * bytes_per_line; }
};
inline constexpr std::size_t kPcxHeaderBytes = 128;

// Reads the header from the first 128 bytes (caller guarantees the size).
PcxHeader ReadPcxHeader(std::span<const uint8_t, kPcxHeaderBytes> header);

// Empty when the header describes an image this printer can take, else why not.
std::string PcxHeaderProblem(const PcxHeader& header, std::size_t max_data_bytes);

// Run-length codes image rows the way a PCX file stores them. Each row of `bytes_per_line`
// bytes is coded on its own, so no run crosses a row: equal bytes in runs of up to 63 as
// C0h + count and the byte, and a single byte below C0h as itself (a single byte of C0h or
// more takes the run form C1h and the byte). A last row shorter than bytes_per_line is coded
// as it stands; bytes_per_line 0 codes nothing.
std::vector<uint8_t> EncodePcxData(std::span<const uint8_t> rows, std::size_t bytes_per_line);

}  // namespace pb
