/*
 * Builds a PCX file in memory. The header fields are written in order as little-endian words, then
 * a 16-entry grey palette, and the header is zero-padded to kHeaderBytes. The run-length coded
 * rows from pb::EncodePcxData are appended after it.
 */
#include "pages/print/PcxFile.h"

#include "printer-bytes/Pcx.h"

namespace {

constexpr uint8_t kManufacturer = 0x0A;
constexpr uint8_t kVersion = 0x05;
constexpr uint8_t kRunLengthCoded = 0x01;
constexpr uint8_t kBitsPerDot = 1;
constexpr uint8_t kPlanes = 1;
constexpr uint16_t kPaletteType = 1;
constexpr uint8_t kBrightestGrey = 0x0F;

// Low byte first. For example, 0x0340 is written as 40 03.
void PutLe16(ByteBlock& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value & 0xFF));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

}  // namespace

ByteBlock PcxFile::Build(const MonoBitmap& picture, uint16_t dotsPerInch) {
  ByteBlock file{kManufacturer, kVersion, kRunLengthCoded, kBitsPerDot};
  PutLe16(file, 0);
  PutLe16(file, 0);
  PutLe16(file, static_cast<uint16_t>(picture.Width() - 1));
  PutLe16(file, static_cast<uint16_t>(picture.Height() - 1));
  PutLe16(file, dotsPerInch);
  PutLe16(file, dotsPerInch);
  for (std::size_t entry = 0; entry < kPaletteEntries; ++entry)
    file.insert(file.end(), 3, static_cast<uint8_t>(kBrightestGrey - entry));
  file.push_back(0);  // reserved
  file.push_back(kPlanes);
  PutLe16(file, static_cast<uint16_t>(picture.BytesPerLine()));
  PutLe16(file, kPaletteType);
  // Up to here the header holds 70 bytes: 4 + 8 + 4 + 48 + 1 + 1 + 2 + 2. The resize adds 58 zero
  // bytes to reach 128.
  file.resize(kHeaderBytes, 0);
  const ByteBlock data = pb::EncodePcxData(picture.Rows(), static_cast<std::size_t>(picture.BytesPerLine()));
  file.insert(file.end(), data.begin(), data.end());
  return file;
}
