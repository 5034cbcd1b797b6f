/*
 * Formats tokens for the line output: kind names, hex and quoted-text renderings, and the
 * fixed-column line that FormatTokenLine builds from a token's offset, raw bytes, mnemonic and
 * meaning.
 */
#include "vp/Token.h"

#include "printer-bytes/Hex.h"

#include "Format.h"

namespace vp {

namespace {
constexpr std::size_t kLineHexBytes = 8;
}

const char* KindName(TokenKind kind) {
  switch (kind) {
    case TokenKind::kCommand: return "command";
    case TokenKind::kText: return "text";
    case TokenKind::kProtocolFrame: return "protocol frame";
    case TokenKind::kCardFrame: return "card frame";
    case TokenKind::kUnknown: return "unknown";
  }
  return "?";
}

std::string HexBytes(const std::vector<uint8_t>& bytes, std::size_t max_bytes) {
  return pb::HexBytes(bytes, max_bytes);
}

std::string QuotedText(const std::vector<uint8_t>& bytes, std::size_t max_chars) {
  std::string out = "\"";
  for (uint8_t b : bytes) {
    // Checked before each byte against the text so far, opening quote included, so one escape can
    // carry the result up to four characters past max_chars before the "..." is added.
    if (out.size() > max_chars) {
      out += "...";
      break;
    }
    switch (b) {
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      // Printable ASCII passes as is; every other byte, 80..FF included, becomes \xNN.
      default: out += (b >= 0x20 && b < 0x7F) ? std::string(1, static_cast<char>(b)) : Format("\\x%02X", b);
    }
  }
  return out + "\"";
}

std::string FormatTokenLine(const Token& t) {
  std::string hex = HexBytes(t.raw, kLineHexBytes);
  // HexBytes is limited to eight bytes, and a longer token adds its total, e.g. " (12)" for 12 raw
  // bytes.
  if (t.raw.size() > kLineHexBytes) hex += Format(" (%zu)", t.raw.size());
  std::string line = Format("%8zu  %-36s  %-12s  %s", t.offset, hex.c_str(), t.mnemonic.c_str(), t.meaning.c_str());
  if (!t.ok) line += "  BAD: " + t.problem;
  return line;
}

}  // namespace vp
