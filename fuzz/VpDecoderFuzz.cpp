// libFuzzer target for the decoder. Besides crashes and sanitizer reports it traps when
//   - the tokens do not cover the input exactly once, in order, or
//   - decoding the input in pieces (cut where its first bytes say, and byte by byte for short
//     inputs) gives other tokens than decoding it whole.
// Every token also goes through the reply builder and the line formatter.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "vp/Decoder.h"
#include "vp/Responder.h"

namespace {

// Feeding one byte at a time costs a parse per byte; short inputs are enough to find a parser
// that decides too early, longer ones get the three-cut check.
constexpr std::size_t kByteByByteMaxBytes = 64;

std::vector<vp::Token> Decode(std::span<const uint8_t> input, const std::vector<std::size_t>& cuts) {
  vp::Decoder decoder;
  std::vector<vp::Token> out;
  std::size_t at = 0;
  auto take = [&out](std::vector<vp::Token> tokens) {
    for (vp::Token& t : tokens) out.push_back(std::move(t));
  };
  for (std::size_t cut : cuts) {
    if (cut < at || cut > input.size()) continue;
    take(decoder.Feed(input.subspan(at, cut - at)));
    at = cut;
  }
  take(decoder.Feed(input.subspan(at)));
  take(decoder.Finish());
  return out;
}

void CheckCoverage(std::span<const uint8_t> input, const std::vector<vp::Token>& tokens) {
  std::size_t next = 0;
  for (const vp::Token& t : tokens) {
    if (t.offset != next || t.raw.empty() || t.raw.size() > input.size() - next) __builtin_trap();
    for (std::size_t i = 0; i < t.raw.size(); ++i) {
      if (t.raw[i] != input[next + i]) __builtin_trap();
    }
    next += t.raw.size();
  }
  if (next != input.size()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::span<const uint8_t> input(data, size);
  const std::vector<vp::Token> whole = Decode(input, {});
  CheckCoverage(input, whole);

  std::vector<std::size_t> cuts;
  for (std::size_t i = 0; i < 3 && i < size; ++i) cuts.push_back(size * data[i] / 256);
  std::sort(cuts.begin(), cuts.end());
  if (Decode(input, cuts) != whole) __builtin_trap();
  if (size <= kByteByByteMaxBytes) {
    std::vector<std::size_t> every(size);
    for (std::size_t i = 0; i < size; ++i) every[i] = i;
    if (Decode(input, every) != whole) __builtin_trap();
  }

  vp::Responder responder;
  std::size_t reply_bytes = 0;
  for (const vp::Token& t : whole) {
    for (const vp::Reply& r : responder.OnToken(t)) reply_bytes += r.bytes.size();
    reply_bytes += vp::FormatTokenLine(t).size() > 0 ? 0 : 1;
  }
  return reply_bytes > (1u << 30) ? 1 : 0;
}
