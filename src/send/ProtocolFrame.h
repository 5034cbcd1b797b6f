#pragma once
// The printer's framed text transport: C0, 'D', a channel character, the text
// length as four ASCII digits, the text, the two XOR check bytes, C1. Inside
// the frame the bytes C0, C1 and 7D travel as 7D followed by the byte XOR 20,
// so C0 and C1 only ever open and close a frame. The length and the check
// bytes count and cover the text before escaping. The print page sends its
// text on channel '1' piece by piece; the mode page sends its command on
// channel '0' as one block.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "printer-bytes/ByteBlock.h"

class ProtocolFrame {
 public:
  // The four length digits hold at most this many bytes.
  static constexpr std::size_t kMaxTextBytes = 9999;
  static constexpr uint8_t kStart = 0xC0;
  static constexpr uint8_t kEnd = 0xC1;
  static constexpr uint8_t kEscape = 0x7D;

  // True when the text fits a frame: 1 .. kMaxTextBytes bytes.
  static bool Fits(std::span<const uint8_t> text);
  // The frame as its sends: the 7-byte header, then one piece for each text
  // byte (two bytes when escaped), then CE, CO (each escaped alike) and C1.
  // Empty when the text does not fit.
  static std::vector<ByteBlock> Pieces(char channel, std::span<const uint8_t> text);
  // The same frame as one block.
  static ByteBlock Block(char channel, std::span<const uint8_t> text);

  // XOR of the bytes at even positions 0, 2, 4, ... (CE) and at odd positions (CO).
  static uint8_t EvenCheck(std::span<const uint8_t> text);
  static uint8_t OddCheck(std::span<const uint8_t> text);
  // One byte as it travels inside a frame: itself, or 7D and the byte XOR 20.
  static ByteBlock Escaped(uint8_t byte);
};
