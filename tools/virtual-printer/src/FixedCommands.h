#pragma once
// Commands whose whole length follows from their first bytes: a fixed prefix and a fixed
// number of parameter bytes (ESC @, ESC W x y w h, GS V m, ESC NUL ? d, ...).

#include <optional>

#include "ParseTypes.h"

namespace vp::parse {

// The token of the fixed-length command that `in.bytes` begins with. Returns nullopt when no
// such command starts there; sets `partial` when the bytes so far agree with the start of one
// (more input could still make it one). A command whose parameters are not all there yet gives
// NeedMore, or at the end of the stream a bad token over the bytes there are.
std::optional<Parsed> ParseFixed(const Input& in, bool& partial);

// True when the bytes at `pos` are the smart-card mode exit 7E 04 7E (kFull), could still
// become it (kPartial), or are not it (kNo).
PrefixMatch MatchCardExit(std::span<const uint8_t> bytes);

}  // namespace vp::parse
