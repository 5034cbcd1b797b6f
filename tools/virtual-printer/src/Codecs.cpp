/*
 * Encodes and checks the byte formats the printer uses: a 16-bit CRC, SLIP escaping and framing
 * for card frames, and run-length data in two forms, raster lines and PCX. The Scan functions take
 * the state left by the previous call and return it advanced, so a caller can rerun them as input
 * grows without starting over. PCX headers are read from fixed offsets and checked against a size
 * limit the caller passes in.
 */
#include "vp/Codecs.h"

#include <algorithm>

namespace vp::codec {

namespace {
constexpr uint8_t kSlipEnd = 0xC0;
constexpr uint8_t kSlipEsc = 0xDB;
constexpr uint8_t kSlipEscEnd = 0xDC;
constexpr uint8_t kSlipEscEsc = 0xDD;
constexpr uint8_t kRasterLiteral = 0x80;
constexpr uint8_t kRunFlag = 0xC0;
constexpr uint8_t kCountMask = 0x3F;

uint16_t Le16(std::span<const uint8_t> b, std::size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
}  // namespace

uint16_t Crc16Maxim(std::span<const uint8_t> bytes) {
  uint16_t crc = 0x0000;
  for (uint8_t b : bytes) {
    crc ^= b;
    for (int bit = 0; bit < 8; ++bit) {
      // Bits enter low bit first: whenever the low bit is set, the shifted value is xored with
      // 0xA001, and the sum is inverted before it is returned.
      crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : static_cast<uint16_t>(crc >> 1);
    }
  }
  return static_cast<uint16_t>(crc ^ 0xFFFF);
}

std::vector<uint8_t> SlipEscape(std::span<const uint8_t> body) {
  std::vector<uint8_t> out;
  // Every C0 and DB in the body becomes two bytes, so the output can reach twice the body size.
  out.reserve(body.size() + 4);
  for (uint8_t b : body) {
    if (b == kSlipEnd) {
      out.insert(out.end(), {kSlipEsc, kSlipEscEnd});
    } else if (b == kSlipEsc) {
      out.insert(out.end(), {kSlipEsc, kSlipEscEsc});
    } else {
      out.push_back(b);
    }
  }
  return out;
}

std::optional<std::vector<uint8_t>> SlipUnescape(std::span<const uint8_t> escaped,
                                                 std::string& problem) {
  std::vector<uint8_t> out;
  out.reserve(escaped.size());
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    if (escaped[i] != kSlipEsc) {
      out.push_back(escaped[i]);
      continue;
    }
    // A DB as the last byte has no partner, so the whole frame is refused rather than cut short.
    if (i + 1 >= escaped.size()) {
      problem = "frame ends inside an escape (DB)";
      return std::nullopt;
    }
    const uint8_t next = escaped[++i];
    if (next == kSlipEscEnd) {
      out.push_back(kSlipEnd);
    } else if (next == kSlipEscEsc) {
      out.push_back(kSlipEsc);
    } else {
      problem = "escape DB is followed by " + std::to_string(next) + " (decimal), not DC or DD";
      return std::nullopt;
    }
  }
  return out;
}

std::vector<uint8_t> CardFrame(std::span<const uint8_t> payload) {
  std::vector<uint8_t> body(payload.begin(), payload.end());
  // The CRC covers the payload only and is appended high byte first; payload and CRC are escaped
  // together, so a CRC byte equal to C0 or DB is escaped as well.
  const uint16_t crc = Crc16Maxim(payload);
  body.push_back(static_cast<uint8_t>(crc >> 8));
  body.push_back(static_cast<uint8_t>(crc & 0xFF));
  std::vector<uint8_t> frame{kSlipEnd};
  const std::vector<uint8_t> escaped = SlipEscape(body);
  frame.insert(frame.end(), escaped.begin(), escaped.end());
  frame.push_back(kSlipEnd);
  return frame;
}

RasterScan ScanRasterLine(std::span<const uint8_t> data, std::size_t target, RasterScan scan) {
  // kNeedMore is the default, so both early returns below report that more input is needed, with
  // consumed left before the incomplete control for the next call.
  scan.end = RasterScan::End::kNeedMore;
  while (scan.expanded < target) {
    if (scan.consumed >= data.size()) return scan;
    const uint8_t control = data[scan.consumed];
    if (control < kRasterLiteral) {
      scan.end = RasterScan::End::kBadControl;
      return scan;
    }
    // The low six bits are the count; with bits 7 and 6 both set it is a run of one repeated byte,
    // otherwise a literal of count bytes. Example: C5 00 adds 5 expanded bytes for 2 consumed, 83
    // a b c adds 3 for 4.
    const std::size_t count = control & kCountMask;
    const bool run = (control & kRunFlag) == kRunFlag;
    const std::size_t needed = 1 + (run ? 1 : count);
    if (data.size() - scan.consumed < needed) return scan;
    scan.consumed += needed;
    scan.expanded += count;
  }
  // Counts can pass the target: a 4-byte line given as one 5-byte literal ends as kOverrun.
  scan.end = scan.expanded == target ? RasterScan::End::kComplete : RasterScan::End::kOverrun;
  return scan;
}

std::vector<uint8_t> ExpandRasterLine(std::span<const uint8_t> compressed) {
  std::vector<uint8_t> out;
  std::size_t i = 0;
  // Decoding stops at the first byte below 80 or at a run missing its value byte; a literal cut
  // short copies only the bytes that are there.
  while (i < compressed.size() && compressed[i] >= kRasterLiteral) {
    const std::size_t count = compressed[i] & kCountMask;
    if ((compressed[i] & kRunFlag) == kRunFlag) {
      if (i + 1 >= compressed.size()) break;
      out.insert(out.end(), count, compressed[i + 1]);
      i += 2;
    } else {
      const std::size_t take = std::min(count, compressed.size() - i - 1);
      out.insert(out.end(), compressed.begin() + static_cast<std::ptrdiff_t>(i + 1),
                 compressed.begin() + static_cast<std::ptrdiff_t>(i + 1 + take));
      i += 1 + count;
    }
  }
  return out;
}

PcxScan ScanPcxData(std::span<const uint8_t> data, std::size_t target, PcxScan scan) {
  while (scan.decoded < target && scan.consumed < data.size()) {
    const uint8_t b = data[scan.consumed];
    // Any byte without both top bits set is one literal byte; otherwise its low six bits count
    // repeats of the byte after it, and a run whose value byte has not arrived is left for the
    // next call.
    if ((b & kRunFlag) != kRunFlag) {
      ++scan.consumed;
      ++scan.decoded;
      continue;
    }
    if (data.size() - scan.consumed < 2) break;
    scan.consumed += 2;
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
  p.planes = h[65];
  p.bytes_per_line = Le16(h, 66);
  return p;
}

std::string PcxHeaderProblem(const PcxHeader& h, std::size_t max_data_bytes) {
  if (h.manufacturer != 0x0A) return "PCX header does not begin with 0A";
  if (h.encoding != 0x01) return "PCX encoding is not run-length (01)";
  if (h.xmax < h.xmin || h.ymax < h.ymin) return "PCX window is empty (max below min)";
  if (h.planes == 0 || h.bytes_per_line == 0) return "PCX header has no planes or no bytes per line";
  if (h.DataBytes() > max_data_bytes) {
    return "PCX image of " + std::to_string(h.DataBytes()) + " bytes is larger than " +
           std::to_string(max_data_bytes);
  }
  return {};
}

}  // namespace vp::codec
