#pragma once
// Runs of text: bytes 09 (TAB), 0A (LF), 0D (CR) and 20 .. FF that start no command or frame.
// A run ends after an LF, before the first byte that is not text or that opens a command or
// frame, or when it reaches kMaxTextBytes. In double-byte mode a lead byte (81 .. FE) and the
// trail byte after it (40 .. FE) are taken together, so a trail byte such as 7E or C0 is never
// read as the start of a command or frame.

#include "ParseTypes.h"

namespace vp::parse {

inline constexpr std::size_t kMaxTextBytes = 4096;

bool IsTextByte(uint8_t b);

// The text run at in.bytes[0] (a text byte). Waits for more input while the run could still
// grow, except that Flush::kText ends it before any undecided byte and Flush::kAll ends it at
// the end of the input.
Parsed ParseText(const Input& in);

}  // namespace vp::parse
