/*
 * Escapes and unescapes card frame bodies. SlipEscape rewrites each C0 and DB as a two-byte DB
 * sequence, so the only C0 bytes on the wire are the delimiters CardFrame adds. SlipUnescape
 * reverses this and refuses a DB that is not followed by DC or DD.
 */
#include "printer-bytes/Slip.h"

namespace pb {

std::vector<uint8_t> SlipEscape(std::span<const uint8_t> body) {
  std::vector<uint8_t> out;
  // Room for four escapes up front; the vector grows when there are more.
  out.reserve(body.size() + 4);
  for (uint8_t b : body) {
    if (b == kSlipEnd) {
      out.insert(out.end(), {kSlipEsc, kSlipEscEnd});
    } else if (b == kSlipEsc) {
      out.insert(out.end(), {kSlipEsc, kSlipEscEsc});
    } else {
      out.push_back(b);
    }
  }
  return out;
}

std::optional<std::vector<uint8_t>> SlipUnescape(std::span<const uint8_t> escaped, std::string& problem) {
  std::vector<uint8_t> out;
  // The output is never longer than the input, because each escape pair shrinks to one byte.
  out.reserve(escaped.size());
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    if (escaped[i] != kSlipEsc) {
      out.push_back(escaped[i]);
      continue;
    }
    if (i + 1 >= escaped.size()) {
      problem = "frame ends inside an escape (DB)";
      return std::nullopt;
    }
    // The pre-increment also steps the loop past the pair's second byte.
    const uint8_t next = escaped[++i];
    if (next == kSlipEscEnd) {
      out.push_back(kSlipEnd);
    } else if (next == kSlipEscEsc) {
      out.push_back(kSlipEsc);
    } else {
      // DB 41h, for example, reports 65.
      problem = "escape DB is followed by " + std::to_string(next) + " (decimal), not DC or DD";
      return std::nullopt;
    }
  }
  return out;
}

}  // namespace pb
