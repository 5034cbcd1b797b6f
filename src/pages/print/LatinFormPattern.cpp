#include "pages/print/LatinFormPattern.h"

#include <array>

namespace {

using Pair = std::array<uint8_t, 2>;

constexpr uint8_t kPatternLineEnd = 0x01;
constexpr uint8_t kBandLineEnd = 0x0C;
constexpr uint8_t kLineFeed = 0x0A;
constexpr int kBandLines = 5;

// A pattern line repeats its pair 36 times: five literal runs of seven pairs, then one pair.
constexpr uint8_t kSevenPairs = 0x8E;  // 80h + 14 literal bytes
constexpr uint8_t kOnePair = 0x82;     // 80h + 2 literal bytes
constexpr int kSevenPairRuns = 5;
constexpr int kPairsPerRun = 7;

// A black line: four runs of 15 FF bytes and one of 12.
constexpr uint8_t kBlackLine[] = {0xCF, 0xFF, 0xCF, 0xFF, 0xCF, 0xFF, 0xCF, 0xFF, 0xCC, 0xFF};

// The pair of each line in order: an 8 x 10 dot figure in the left half of each 16-dot cell
// (lines 1 to 10), then the same figure in the right half (lines 11 to 20).
struct PatternRows {
  int lines;
  Pair pair;
};
constexpr PatternRows kPattern[] = {
    {1, {0x7F, 0x00}}, {4, {0x49, 0x00}}, {4, {0x08, 0x00}}, {1, {0x3E, 0x00}},
    {1, {0x00, 0x7F}}, {4, {0x00, 0x49}}, {4, {0x00, 0x08}}, {1, {0x00, 0x3E}},
};

ByteBlock PairLine(const Pair& pair) {
  ByteBlock line;
  for (int run = 0; run < kSevenPairRuns; ++run) {
    line.push_back(kSevenPairs);
    for (int i = 0; i < kPairsPerRun; ++i) line.insert(line.end(), pair.begin(), pair.end());
  }
  line.push_back(kOnePair);
  line.insert(line.end(), pair.begin(), pair.end());
  return line;
}

void Append(ByteBlock& out, const ByteBlock& more) { out.insert(out.end(), more.begin(), more.end()); }

}  // namespace

ByteBlock LatinFormPattern::RasterLine(std::span<const uint8_t> compressed, uint8_t n) {
  const uint8_t start[] = {0x1B, 0x58, 0x33, kLineBytes, 0x01};
  const uint8_t end[] = {0x1B, 0x58, 0x32, n};
  ByteBlock command;
  command.reserve(std::size(start) + compressed.size() + std::size(end));
  command.insert(command.end(), std::begin(start), std::end(start));
  command.insert(command.end(), compressed.begin(), compressed.end());
  command.insert(command.end(), std::begin(end), std::end(end));
  return command;
}

ByteBlock LatinFormPattern::PatternBlock() {
  ByteBlock block;
  for (const PatternRows& rows : kPattern) {
    const ByteBlock line = RasterLine(PairLine(rows.pair), kPatternLineEnd);
    for (int i = 0; i < rows.lines; ++i) Append(block, line);
  }
  return block;
}

ByteBlock LatinFormPattern::BlackBandBlock() {
  ByteBlock block;
  const ByteBlock line = RasterLine(kBlackLine, kBandLineEnd);
  for (int i = 0; i < kBandLines; ++i) Append(block, line);
  return block;
}

SendScript LatinFormPattern::Script() {
  SendScript script;
  const ByteBlock pattern = PatternBlock();
  for (int i = 0; i < kPatternCopies; ++i) script.Send(pattern);
  script.Send({kLineFeed});
  const ByteBlock band = BlackBandBlock();
  for (int i = 0; i < kBandCopies; ++i) script.Send(band);
  script.Send({kLineFeed});
  script.Send({kLineFeed});
  return script;
}
