// The Latin form raster job: its sends as a whole, and every raster line decoded with the
// shared raster scanner.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>

#include "TestBytes.h"
#include "pages/print/LatinFormPattern.h"
#include "printer-bytes/Raster.h"

namespace {

using testbytes::B;
using testbytes::Bytes;
using testbytes::Hex;
using testbytes::Repeat;

// Width of one expanded raster line in bytes: a pattern line is a two-byte pair repeated 36 times,
// and a band line is 72 bytes of 0xFF.
constexpr std::size_t kLineBytes = 72;

// One line command taken apart: the dots the scanner expands, the byte that follows the ESC X 2
// end, and the command's full length from its head to that byte.
struct DecodedLine {
  Bytes dots;     // the line expanded
  uint8_t n = 0;  // the parameter of ESC X "2"
  std::size_t commandBytes = 0;
};

// Splits a block into its raster line commands; fails the test on anything else.
std::vector<DecodedLine> DecodeLines(const Bytes& block) {
  const Bytes head = B({0x1B, 0x58, 0x33, 0x48, 0x01});
  std::vector<DecodedLine> lines;
  std::size_t at = 0;
  while (at < block.size()) {
    const std::size_t start = at;
    // Every line must open with the same five-byte head. A mismatch is only reported, and decoding
    // still steps over five bytes.
    EXPECT_TRUE(std::equal(head.begin(), head.end(), block.begin() + static_cast<std::ptrdiff_t>(at)))
        << "line " << lines.size() << " at " << at;
    at += head.size();
    const std::span<const uint8_t> rest(block.data() + at, block.size() - at);
    // The scanner sees only the bytes after the head, plus the width the line must expand to. It
    // reports how many of those bytes belong to the line, and only that prefix is expanded.
    const pb::RasterScan scan = pb::ScanRasterLine(rest, kLineBytes);
    EXPECT_EQ(scan.end, pb::RasterScan::End::kComplete) << "line " << lines.size();
    DecodedLine line;
    line.dots = pb::ExpandRasterLine(rest.first(scan.consumed));
    at += scan.consumed;
    // Every line must end with four more bytes, ESC X 2 and its parameter. If fewer remain, the
    // loop stops with a failure so that nothing is read past the block.
    if (at + 4 > block.size()) {
      ADD_FAILURE() << "line " << lines.size() << " has no ESC X 2 end";
      break;
    }
    EXPECT_EQ(
        Bytes(block.begin() + static_cast<std::ptrdiff_t>(at), block.begin() + static_cast<std::ptrdiff_t>(at + 3)),
        B({0x1B, 0x58, 0x32}));
    line.n = block[at + 3];
    at += 4;
    // Worked example for a pattern line: 5 head bytes, 78 scanned bytes and 4 end bytes give the
    // 87 checked below.
    line.commandBytes = at - start;
    lines.push_back(line);
  }
  return lines;
}

TEST(LatinFormPattern, JobIsTwentyThreeSendsWithoutPause) {
  const SendScript script = LatinFormPattern::Script();
  EXPECT_EQ(script.SendCount(), 23u);
  // 28223 = 16 pattern blocks of 1740 bytes (27840) + 4 bands of 95 bytes (380) + 3 single
  // line-feed sends.
  EXPECT_EQ(script.ByteCount(), 28223u);
  EXPECT_EQ(script.PauseMs(), 0u);

  const Bytes pattern = LatinFormPattern::PatternBlock();
  const Bytes band = LatinFormPattern::BlackBandBlock();
  SendScript expected;
  for (int i = 0; i < 16; ++i) expected.Send(pattern);
  expected.Send({0x0A});
  for (int i = 0; i < 4; ++i) expected.Send(band);
  expected.Send({0x0A});
  expected.Send({0x0A});
  EXPECT_EQ(script, expected);
  // 1740 = 20 lines × 87 bytes, and 95 = 5 lines × 19 bytes.
  EXPECT_EQ(pattern.size(), 1740u);
  EXPECT_EQ(band.size(), 95u);
}

TEST(LatinFormPattern, WireStartsWithTheFirstRasterLine) {
  const Bytes first = LatinFormPattern::Script().Steps().front().bytes;
  // No setup send comes first: the job's first bytes on the wire are the head of a raster line.
  EXPECT_EQ(Bytes(first.begin(), first.begin() + 8), B({0x1B, 0x58, 0x33, 0x48, 0x01, 0x8E, 0x7F, 0x00})) << Hex(first);
}

// The 20 lines of the pattern, each a pair of bytes repeated across the line: a small figure
// in the left half of every 16-dot cell, then the same in the right half.
TEST(LatinFormPattern, PatternLinesExpandToTheirPairs) {
  const std::vector<Bytes> pairs = {
      B({0x7F, 0x00}), B({0x49, 0x00}), B({0x49, 0x00}), B({0x49, 0x00}), B({0x49, 0x00}),
      B({0x08, 0x00}), B({0x08, 0x00}), B({0x08, 0x00}), B({0x08, 0x00}), B({0x3E, 0x00}),
      B({0x00, 0x7F}), B({0x00, 0x49}), B({0x00, 0x49}), B({0x00, 0x49}), B({0x00, 0x49}),
      B({0x00, 0x08}), B({0x00, 0x08}), B({0x00, 0x08}), B({0x00, 0x08}), B({0x00, 0x3E}),
  };
  const std::vector<DecodedLine> lines = DecodeLines(LatinFormPattern::PatternBlock());
  ASSERT_EQ(lines.size(), pairs.size());
  for (std::size_t r = 0; r < lines.size(); ++r) {
    // Each pair is repeated 36 times, which fills the 72-byte line.
    EXPECT_EQ(lines[r].dots, Repeat(pairs[r], 36)) << "line " << r + 1;
    EXPECT_EQ(lines[r].n, 0x01) << "line " << r + 1;
    EXPECT_EQ(lines[r].commandBytes, 87u) << "line " << r + 1;
  }
}

TEST(LatinFormPattern, BandLinesAreSolidBlack) {
  const std::vector<DecodedLine> lines = DecodeLines(LatinFormPattern::BlackBandBlock());
  ASSERT_EQ(lines.size(), 5u);
  for (const DecodedLine& line : lines) {
    EXPECT_EQ(line.dots, Bytes(kLineBytes, 0xFF));
    EXPECT_EQ(line.n, 0x0C);
  }
  // A band line is 19 bytes: 5 head bytes, 10 scanned bytes and the 4-byte end.
  const Bytes expectedLine = B({0x1B, 0x58, 0x33, 0x48, 0x01, 0xCF, 0xFF, 0xCF, 0xFF, 0xCF, 0xFF, 0xCF, 0xFF, 0xCC,
                                0xFF, 0x1B, 0x58, 0x32, 0x0C});
  EXPECT_EQ(LatinFormPattern::BlackBandBlock(), Repeat(expectedLine, 5));
}

}  // namespace
