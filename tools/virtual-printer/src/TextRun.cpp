/*
 * Cuts one text token off the front of the input. Classify decides, position by position, whether
 * a byte extends the run, forms a double-byte pair with the next byte, ends the run, or cannot be
 * decided without more input. ParseText stops at the first step that ends the run; otherwise it
 * asks for more input unless the flush mode or the end of input lets it emit what it has.
 */
#include "TextRun.h"

#include "FixedCommands.h"
#include "FrameParsers.h"

namespace vp::parse {

namespace {

constexpr uint8_t kLineFeed = 0x0A;

bool IsLeadByte(uint8_t b) { return b >= 0x81 && b <= 0xFE; }
bool IsTrailByte(uint8_t b) { return b >= 0x40 && b <= 0xFE; }

// What the byte at `pos` does to the run.
enum class Step { kChar, kPair, kStop, kUndecided };

Step Classify(const Input& in, std::size_t pos) {
  const std::span<const uint8_t> rest = in.bytes.subspan(pos);
  const uint8_t b = rest[0];
  if (!IsTextByte(b)) return Step::kStop;
  // A 7E may begin a card-exit sequence. A full match stops the run before it, and a partial match
  // waits while it could still complete; at the end of input, a partial match is plain text.
  if (b == 0x7E) {
    const PrefixMatch exit = MatchCardExit(rest);
    if (exit == PrefixMatch::kFull) return Step::kStop;
    if (exit == PrefixMatch::kPartial && !in.AtEnd()) return Step::kUndecided;
  }
  if (b == 0xC0) {
    const C0Kind kind = ClassifyC0(rest, in.modes, in.AtEnd());
    if (kind == C0Kind::kNeedMore) return Step::kUndecided;
    if (kind != C0Kind::kText) return Step::kStop;
  }
  if (!in.modes.double_byte || !IsLeadByte(b)) return Step::kChar;
  // A lead byte at the very end waits for its trail byte, unless the input has ended, when it
  // counts as a single character.
  if (rest.size() < 2) return in.AtEnd() ? Step::kChar : Step::kUndecided;
  return IsTrailByte(rest[1]) ? Step::kPair : Step::kChar;
}

}  // namespace

bool IsTextByte(uint8_t b) { return b >= 0x20 || b == 0x09 || b == kLineFeed || b == 0x0D; }

Parsed ParseText(const Input& in) {
  std::size_t pos = 0;
  bool complete = false;  // the run ended at a decided point
  while (pos < in.bytes.size()) {
    const Step step = Classify(in, pos);
    if (step == Step::kUndecided) break;
    if (step == Step::kStop) {
      complete = true;
      break;
    }
    const std::size_t width = step == Step::kPair ? 2 : 1;
    // Stops before any character that would pass kMaxTextBytes, so a pair starting at offset 4095
    // is left for the next run.
    if (pos + width > kMaxTextBytes) {
      complete = true;
      break;
    }
    pos += width;
    // The LF stays in this run as its last byte.
    if (in.bytes[pos - 1] == kLineFeed && width == 1) {
      complete = true;
      break;
    }
  }
  // At the end of input the bytes so far are always emitted. Before that, a run with no bytes, or
  // any undecided run without flushing, waits for more input.
  if (!complete && (pos == 0 || in.flush == Flush::kNone)) {
    if (!in.AtEnd()) return Parsed::NeedMore();
  }
  if (pos == 0) pos = 1;  // only reachable at the end of input; never leave a byte behind
  Token t = MakeToken(TokenKind::kText, in.bytes.first(pos), in.modes.double_byte ? "text DBCS" : "text", "");
  t.payload = t.raw;
  t.meaning = QuotedText(t.payload);
  return Parsed::Of(std::move(t));
}

}  // namespace vp::parse
