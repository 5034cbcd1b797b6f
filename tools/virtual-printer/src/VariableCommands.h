#pragma once
// Commands whose length depends on their content: the inline PCX image, compressed raster
// lines, TrueType font file names and text, the CODE128, GS1 DataBar and two-dimensional
// symbol data commands.

#include <optional>

#include "ParseTypes.h"

namespace vp::parse {

// Limits that keep a broken or hostile stream from growing one token without end.
inline constexpr std::size_t kMaxFileNameBytes = 64;
inline constexpr std::size_t kMaxTrueTypeUnits = 4096;
inline constexpr std::size_t kMaxDataBarBytes = 255;
inline constexpr std::size_t kMaxPcxDataBytes = 4 * 1024 * 1024;
// Compressed data never needs more than two bytes per expanded byte; control bytes that
// stand for nothing (80, C0 00) could otherwise hold a command open for ever. Slack for a
// few of them is allowed.
inline constexpr std::size_t MaxCompressedBytes(std::size_t expanded) { return 2 * expanded + 64; }

// Same contract as ParseFixed, for the commands above. `resume` lets a long command that
// arrives in many pieces be scanned once.
std::optional<Parsed> ParseVariable(const Input& in, Resume& resume, bool& partial);

}  // namespace vp::parse
