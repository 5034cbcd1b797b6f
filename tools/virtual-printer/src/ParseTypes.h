#pragma once
// Types shared by the decoder's parsers. Every parser looks at the pending bytes, which always
// begin at a token boundary, and either produces the token that starts there or asks for more
// input. A parser decides only from the bytes it is given, so the same stream cut into any
// pieces yields the same tokens.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

#include "vp/Token.h"

namespace vp::parse {

// How far a parser may go when its token could still grow with more input.
enum class Flush {
  kNone,  // wait for more input
  kText,  // the link went idle: end a pending text run, but keep waiting for commands
  kAll,   // the stream ended: everything pending becomes tokens
};

// Decoder state that changes how bytes are read.
struct Modes {
  bool double_byte = false;  // after ESC t 255: text is read as lead/trail pairs
  bool card = false;         // after ESC N until 7E 04 7E: every C0 opens a card frame
};

struct Input {
  std::span<const uint8_t> bytes;  // pending bytes; bytes[0] begins the next token
  Flush flush = Flush::kNone;
  Modes modes;
  bool AtEnd() const { return flush == Flush::kAll; }
};

// Scan progress of a long command that is still incomplete. Valid only while the pending
// bytes keep their start; the decoder clears it after each token.
struct Resume {
  std::size_t scanned = 0;   // input bytes already looked at
  std::size_t produced = 0;  // what they decoded to (expanded bytes, text units ...)
};

// How a token changes the decoder's modes once it is taken.
enum class Effect { kNone, kInitialise, kCodeTable, kCardModeOn, kCardModeOff };

struct Parsed {
  bool need_more = false;
  Token token;
  Effect effect = Effect::kNone;

  static Parsed NeedMore() { return Parsed{true, {}, Effect::kNone}; }
  static Parsed Of(Token token, Effect effect = Effect::kNone) { return Parsed{false, std::move(token), effect}; }
};

enum class PrefixMatch { kNo, kPartial, kFull };

// kFull when `bytes` starts with `prefix`; kPartial when `bytes` is shorter and agrees with
// the start of `prefix`.
inline PrefixMatch MatchPrefix(std::span<const uint8_t> bytes, std::span<const uint8_t> prefix) {
  const std::size_t n = bytes.size() < prefix.size() ? bytes.size() : prefix.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (bytes[i] != prefix[i]) return PrefixMatch::kNo;
  }
  return n == prefix.size() ? PrefixMatch::kFull : PrefixMatch::kPartial;
}

inline Token MakeToken(TokenKind kind, std::span<const uint8_t> raw, std::string mnemonic, std::string meaning) {
  Token t;
  t.kind = kind;
  t.raw.assign(raw.begin(), raw.end());
  t.mnemonic = std::move(mnemonic);
  t.meaning = std::move(meaning);
  return t;
}

inline Token& MarkBad(Token& token, std::string problem) {
  token.ok = false;
  token.problem = std::move(problem);
  return token;
}

// A one-byte token for a byte that starts nothing known.
inline Token UnknownByte(std::span<const uint8_t> bytes, std::string problem) {
  Token t = MakeToken(TokenKind::kUnknown, bytes.first(1), "unknown", "byte " + HexBytes({bytes[0]}));
  return MarkBad(t, std::move(problem));
}

inline std::string Hex(uint8_t b) { return HexBytes({b}); }

}  // namespace vp::parse
