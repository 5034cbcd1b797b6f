#pragma once
// One decoded piece of the byte stream a printer receives: a command, a run of text, a
// framed message, or a byte that starts nothing the decoder knows.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vp {

enum class TokenKind {
  kCommand,        // an ESC / GS / FS command or a single control byte (FF, CAN, EOT)
  kText,           // printable bytes, CR, LF and TAB; in double-byte mode lead/trail pairs
  kProtocolFrame,  // C0 'D' v nnnn <escaped text> CE CO C1
  kCardFrame,      // SLIP frame for the smart-card reader: C0 <payload> C0
  kUnknown,        // a byte that starts no known command; always exactly one byte
};

// A decoded token. `raw` holds exactly the bytes it covers, starting at stream `offset`; the
// tokens of a stream, in order, cover every byte once.
struct Token {
  std::size_t offset = 0;
  std::vector<uint8_t> raw;
  TokenKind kind = TokenKind::kUnknown;
  std::string mnemonic;  // e.g. "ESC t 255"
  std::string meaning;   // e.g. "select code table 255 (double-byte codes)"
  bool ok = true;        // false when a check failed or the command broke off
  std::string problem;   // why `ok` is false; empty when ok
  // What the token carries once its framing is removed: text bytes, the unescaped text of a
  // protocol frame, a card frame's payload without its check value, a barcode's data, the
  // UTF-16BE units of TrueType text. Empty for commands with only fixed parameters.
  std::vector<uint8_t> payload;
  // The link the bytes arrived on ("tcp", "tcp2", "pty"); empty from a bare Decoder.
  std::string link;

  bool operator==(const Token&) const = default;
};

// "ESC t 255" style text for a kind that has no mnemonic of its own ("text", "unknown", ...).
const char* KindName(TokenKind kind);

// One readable line: offset, the first bytes in hex, mnemonic, meaning and, when a check
// failed, "BAD: <problem>". No trailing newline.
std::string FormatTokenLine(const Token& token);

// Bytes as upper-case hex pairs separated by blanks ("1B 74 FF").
std::string HexBytes(const std::vector<uint8_t>& bytes, std::size_t max_bytes = SIZE_MAX);

// Bytes as a quoted, escaped string: printable ASCII as is, \r \n \t, others \xNN; cut to
// about `max_chars` characters with "..." when longer.
std::string QuotedText(const std::vector<uint8_t>& bytes, std::size_t max_chars = 64);

}  // namespace vp
