#pragma once
// The common ESC/POS command set that point-of-sale programs and client libraries send, beside
// the commands of our own pages (FixedCommands, VariableCommands): emphasis, underline, feeds,
// line spacing, positions, cuts in all forms, barcodes of every GS k type, raster and bit
// images, QR code and PDF417, graphics, and the real-time status requests. Each command checks
// its parameters: a value outside its range makes the token bad but keeps its length.
//
// Where our printer gives a byte sequence a meaning of its own, ours wins and is decoded
// before these: ESC G is the mark-sensor side (the common double-strike), ESC M 'C' .. 'G'
// and 'X' read magnetic tracks (the common font selection 0 .. 2 is kept for the values ours
// leaves free), GS k I (CODE128) takes its data without a code-set prefix, ESC r is the mode
// setting text (not the print colour), ESC f prints a stored image.

#include <optional>

#include "ParseTypes.h"

namespace vp::parse {

// Largest image or symbol data a command may announce; more is reported as bad.
inline constexpr std::size_t kMaxImageBytes = 4 * 1024 * 1024;
// Longest NUL-terminated barcode data (GS k form 1).
inline constexpr std::size_t kMaxBarcodeBytes = 255;

// Same contract as ParseFixed, for the commands above.
std::optional<Parsed> ParseCommon(const Input& in, Resume& resume, bool& partial);

}  // namespace vp::parse
