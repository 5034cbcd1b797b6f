#pragma once
// SLIP escaping of card frame bodies: C0 -> DB DC, DB -> DB DD.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pb {

inline constexpr uint8_t kSlipEnd = 0xC0;
inline constexpr uint8_t kSlipEsc = 0xDB;
inline constexpr uint8_t kSlipEscEnd = 0xDC;
inline constexpr uint8_t kSlipEscEsc = 0xDD;

// Escapes a frame body; no delimiters added.
std::vector<uint8_t> SlipEscape(std::span<const uint8_t> body);

// Reverses SlipEscape. Returns nullopt and sets `problem` when a DB is not followed by DC or
// DD (a DB at the very end counts as such).
std::optional<std::vector<uint8_t>> SlipUnescape(std::span<const uint8_t> escaped, std::string& problem);

}  // namespace pb
