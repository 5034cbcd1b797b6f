/*
 * Builds printer frames. Pieces first checks that the text fits, then emits the header and each
 * text byte escaped. It ends with the two XOR check bytes, computed over the unescaped text and
 * escaped the same way, and the end byte. Block joins the pieces into one buffer.
 */
#include "send/ProtocolFrame.h"

namespace {

// XOR of every second byte from first: for 41 42 43, even gives 41^43 = 02 and odd gives 42.
uint8_t XorFrom(std::span<const uint8_t> text, std::size_t first) {
  uint8_t check = 0x00;
  for (std::size_t i = first; i < text.size(); i += 2) check ^= text[i];
  return check;
}

}  // namespace

bool ProtocolFrame::Fits(std::span<const uint8_t> text) { return !text.empty() && text.size() <= kMaxTextBytes; }

uint8_t ProtocolFrame::EvenCheck(std::span<const uint8_t> text) { return XorFrom(text, 0); }
uint8_t ProtocolFrame::OddCheck(std::span<const uint8_t> text) { return XorFrom(text, 1); }

ByteBlock ProtocolFrame::Escaped(uint8_t byte) {
  // Example: C0 becomes 7D E0, and 7D becomes 7D 5D.
  if (byte == kStart || byte == kEnd || byte == kEscape) return {kEscape, static_cast<uint8_t>(byte ^ 0x20)};
  return {byte};
}

std::vector<ByteBlock> ProtocolFrame::Pieces(char channel, std::span<const uint8_t> text) {
  if (!Fits(text)) return {};
  const std::size_t n = text.size();
  std::vector<ByteBlock> pieces;
  pieces.reserve(n + 4);
  // Length as four decimal digits: 123 bytes give '0','1','2','3'.
  pieces.push_back({kStart, 'D', static_cast<uint8_t>(channel), static_cast<uint8_t>('0' + n / 1000),
                    static_cast<uint8_t>('0' + n / 100 % 10), static_cast<uint8_t>('0' + n / 10 % 10),
                    static_cast<uint8_t>('0' + n % 10)});
  for (uint8_t byte : text) pieces.push_back(Escaped(byte));
  pieces.push_back(Escaped(EvenCheck(text)));
  pieces.push_back(Escaped(OddCheck(text)));
  pieces.push_back({kEnd});
  return pieces;
}

ByteBlock ProtocolFrame::Block(char channel, std::span<const uint8_t> text) {
  ByteBlock block;
  for (const ByteBlock& piece : Pieces(channel, text)) block.insert(block.end(), piece.begin(), piece.end());
  return block;
}
