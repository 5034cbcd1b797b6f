#pragma once
// Commands whose whole length follows from their first bytes: a fixed prefix and a fixed
// number of parameter bytes (ESC @, ESC W x y w h, GS V m, ESC NUL ? d, ...).

#include <array>
#include <optional>
#include <span>

#include "ParseTypes.h"

namespace vp::parse {

// How a single parameter byte is shown in the mnemonic.
enum class Shown { kNothing, kDecimal, kCharacter };

// A command of a fixed prefix and a fixed number of parameter bytes. `describe` fills in the
// meaning and, when a parameter is out of range, marks the token bad.
struct FixedCommand {
  std::array<uint8_t, 4> prefix;
  std::size_t prefix_len;
  std::size_t params;
  const char* name;
  Shown shown;
  void (*describe)(std::span<const uint8_t> params, Token& token);
  Effect effect = Effect::kNone;
};

// The command of `table` that `in.bytes` begins with, as ParseFixed below.
std::optional<Parsed> MatchFixedTable(const Input& in, std::span<const FixedCommand> table, bool& partial);

// The token of the fixed-length command that `in.bytes` begins with. Returns nullopt when no
// such command starts there; sets `partial` when the bytes so far agree with the start of one
// (more input could still make it one). A command whose parameters are not all there yet gives
// NeedMore, or at the end of the stream a bad token over the bytes there are.
std::optional<Parsed> ParseFixed(const Input& in, bool& partial);

// True when the bytes at `pos` are the smart-card mode exit 7E 04 7E (kFull), could still
// become it (kPartial), or are not it (kNo).
PrefixMatch MatchCardExit(std::span<const uint8_t> bytes);

}  // namespace vp::parse
