/*
 * Reads the frames that begin with byte C0. ClassifyC0 looks at the C0 together with the decoder's
 * modes and names its kind. The caller then hands the bytes to ParseProtocolFrame or
 * ParseCardFrame. Each of those scans for the byte that closes the frame. While the frame is
 * incomplete, each stores its scan position in Resume and returns NeedMore. A frame that is
 * complete but malformed still becomes a token: it is marked bad and given as much meaning as
 * could be decoded.
 */
#include "FrameParsers.h"

#include <algorithm>

#include "Format.h"
#include "printer-bytes/CardFrame.h"
#include "printer-bytes/Crc16.h"
#include "printer-bytes/Pcx.h"
#include "printer-bytes/Raster.h"
#include "printer-bytes/Slip.h"

namespace vp::parse {

namespace {

constexpr uint8_t kFrameOpen = 0xC0;
constexpr uint8_t kFrameClose = 0xC1;
constexpr uint8_t kFrameEscape = 0x7D;
constexpr uint8_t kFrameEscapeXor = 0x20;
constexpr std::size_t kProtocolHeader = 7;  // C0 'D' v d d d d
constexpr uint8_t kCardCommand = 0x33;
constexpr uint8_t kCardPoll = 0xAA;

bool IsDigit(uint8_t b) { return b >= '0' && b <= '9'; }

// True / false once decidable from the bytes there are; nullopt while more could decide it.
std::optional<bool> LooksLikeProtocolHeader(std::span<const uint8_t> b) {
  // Index 0 is the C0 itself. For example, C0 44 32 gives false at i=2 because '2' is neither '0'
  // nor '1', while C0 44 31 gives nullopt until more bytes arrive.
  for (std::size_t i = 1; i < kProtocolHeader; ++i) {
    if (i >= b.size()) return std::nullopt;
    const bool fits = i == 1 ? b[i] == 'D' : i == 2 ? (b[i] == '0' || b[i] == '1') : IsDigit(b[i]);
    if (!fits) return false;
  }
  return true;
}

std::string SlotName(uint8_t slot) {
  switch (slot) {
    case 0: return "SIM";
    case 1: return "SAM 1";
    case 2: return "SAM 2";
    default: return Format("slot %u", slot);
  }
}

std::string DescribeCardPayload(std::span<const uint8_t> p) {
  // A card command is 33, then a sub-command byte, then a slot number.
  if (p.size() >= 3 && p[0] == kCardCommand) {
    if (p[1] == 0x62) return "activate " + SlotName(p[2]);
    if (p[1] == 0x63) return "deactivate " + SlotName(p[2]);
    if (p[1] == 0x65) return "slot check " + SlotName(p[2]);
  }
  if (!p.empty() && p[0] == 0xCC) return "card reader reply " + HexBytes({p.begin(), p.end()}, 8);
  return "card frame " + HexBytes({p.begin(), p.end()}, 8);
}

}  // namespace

C0Kind ClassifyC0(std::span<const uint8_t> b, const Modes& modes, bool at_end) {
  if (modes.card) return C0Kind::kCardFrame;
  // A C0 that is the last byte of the stream can only be text.
  if (b.size() < 2) return at_end ? C0Kind::kText : C0Kind::kNeedMore;
  if (b[1] == 'D') {
    // Outside double-byte mode, C0 'D' opens a protocol frame without any check of its header.
    if (!modes.double_byte) return C0Kind::kProtocolFrame;
    const std::optional<bool> header = LooksLikeProtocolHeader(b);
    if (!header) return at_end ? C0Kind::kText : C0Kind::kNeedMore;
    return *header ? C0Kind::kProtocolFrame : C0Kind::kText;
  }
  if (b[1] == kCardCommand) return C0Kind::kCardFrame;
  if (b[1] == kCardPoll && !modes.double_byte) {
    // The poll frame is C0 AA C0, so the answer depends on the third byte.
    if (b.size() < 3) return at_end ? C0Kind::kText : C0Kind::kNeedMore;
    return b[2] == kFrameOpen ? C0Kind::kCardFrame : C0Kind::kText;
  }
  return C0Kind::kText;
}

Parsed ParseProtocolFrame(const Input& in, Resume& resume) {
  const std::span<const uint8_t> b = in.bytes;
  const std::size_t limit = std::min(b.size(), kMaxProtocolFrameBytes);
  // Position 0 is the opening C0. A stored scan position lets a later call continue where the last
  // call stopped instead of scanning those bytes again.
  std::size_t at = resume.scanned > 1 ? resume.scanned : 1;
  while (at < limit && b[at] != kFrameClose && b[at] != kFrameOpen) ++at;

  Token t = MakeToken(TokenKind::kProtocolFrame, b, "frame", "protocol frame");
  if (at == limit) {  // neither C1 nor C0 found
    // If the cap was reached without a closing byte, the frame is cut off there and marked bad
    // rather than waiting for more input.
    if (limit == kMaxProtocolFrameBytes) {
      t.raw.resize(limit);
      return Parsed::Of(MarkBad(t, Format("no closing C1 within %zu bytes", kMaxProtocolFrameBytes)));
    }
    if (!in.AtEnd()) {
      resume.scanned = at;
      return Parsed::NeedMore();
    }
    return Parsed::Of(MarkBad(t, "input ended before the closing C1"));
  }
  const bool closed = b[at] == kFrameClose;
  // A closing C1 belongs to the frame. A C0 that breaks the frame off does not; it stays pending
  // and opens the next token.
  t.raw.resize(closed ? at + 1 : at);
  if (!closed) return Parsed::Of(MarkBad(t, "frame broken off by C0 before its closing C1"));
  // The seven header bytes must all lie before the C1, so the length digits read below are always
  // present.
  if (at < kProtocolHeader) return Parsed::Of(MarkBad(t, "frame too short for its header"));

  // The mnemonic shows the version byte b[2] when it is printable, and '?' otherwise.
  t.mnemonic = Format("frame D%c", b[2] >= 0x20 && b[2] < 0x7F ? b[2] : '?');
  std::vector<uint8_t> body;  // unescaped text and the two check bytes
  std::string problem;
  for (std::size_t i = kProtocolHeader; i < at; ++i) {
    if (b[i] != kFrameEscape) {
      body.push_back(b[i]);
      continue;
    }
    if (i + 1 == at) {
      problem = "escape 7D right before C1";
      break;
    }
    // Examples: 7D E0 gives C0, 7D E1 gives C1 and 7D 5D gives 7D. Any other escaped value is kept
    // in the body, but only the first such value is reported as the problem.
    const uint8_t plain = b[++i] ^ kFrameEscapeXor;
    if (plain != kFrameOpen && plain != kFrameClose && plain != kFrameEscape && problem.empty()) {
      problem = "7D " + Hex(b[i]) + " does not stand for C0, C1 or 7D";
    }
    body.push_back(plain);
  }
  const std::string digits(b.begin() + 3, b.begin() + 7);
  const bool digits_ok =
      std::all_of(digits.begin(), digits.end(), [](char c) { return IsDigit(static_cast<uint8_t>(c)); });
  // The last two unescaped bytes are the check bytes. With fewer than two, the text is empty.
  const std::size_t text_len = body.size() >= 2 ? body.size() - 2 : 0;
  t.payload.assign(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(text_len));
  // The meaning is set before any problem checks, so a bad frame still shows its text.
  t.meaning = Format("framed text, %zu bytes: ", text_len) + QuotedText(t.payload);
  if (!problem.empty()) return Parsed::Of(MarkBad(t, problem));
  if (!digits_ok)
    return Parsed::Of(MarkBad(t, "length field " + QuotedText({b.begin() + 3, b.begin() + 7}) + " is not four digits"));
  if (body.size() < 2) return Parsed::Of(MarkBad(t, "frame has no check bytes"));
  // stoi is only reached once all four characters are known to be digits; for example, "0005" must
  // match five text bytes.
  if (static_cast<std::size_t>(std::stoi(digits)) != text_len) {
    return Parsed::Of(
        MarkBad(t, Format("length field says %s, frame carries %zu text bytes", digits.c_str(), text_len)));
  }
  uint8_t even = 0, odd = 0;
  // Text bytes at even positions are XORed into one check byte and those at odd positions into the
  // other. For "ABC": even = 41^43 = 02 and odd = 42.
  for (std::size_t i = 0; i < text_len; ++i) (i % 2 == 0 ? even : odd) ^= body[i];
  const uint8_t ce = body[text_len], co = body[text_len + 1];
  if (ce != even || co != odd) {
    return Parsed::Of(MarkBad(t, Format("check bytes are %02X %02X, the text gives %02X %02X", ce, co, even, odd)));
  }
  return Parsed::Of(std::move(t));
}

Parsed ParseCardFrame(const Input& in, Resume& resume) {
  const std::span<const uint8_t> b = in.bytes;
  const std::size_t limit = std::min(b.size(), kMaxCardFrameBytes);
  // This resumes the scan the same way as the protocol frame does; position 0 is the opening C0.
  std::size_t at = resume.scanned > 1 ? resume.scanned : 1;
  while (at < limit && b[at] != kFrameOpen) ++at;

  Token t = MakeToken(TokenKind::kCardFrame, b, "card frame", "card frame");
  if (at == limit) {  // no closing C0 found
    if (limit == kMaxCardFrameBytes) {
      t.raw.resize(limit);
      return Parsed::Of(MarkBad(t, Format("no closing C0 within %zu bytes", kMaxCardFrameBytes)));
    }
    if (!in.AtEnd()) {
      resume.scanned = at;
      return Parsed::NeedMore();
    }
    return Parsed::Of(MarkBad(t, "input ended before the closing C0"));
  }
  // Only the first C0 is taken, so the second C0 still opens the next frame.
  if (at == 1) {  // C0 C0: an empty frame; the second C0 opens the next one
    t.raw.resize(1);
    t.meaning = "frame delimiter (empty card frame)";
    return Parsed::Of(std::move(t));
  }
  t.raw.resize(at + 1);
  std::string problem;
  // When unescaping fails, the token is marked bad with the problem the unescaper reported.
  const std::optional<std::vector<uint8_t>> body = pb::SlipUnescape(b.subspan(1, at - 1), problem);
  if (!body) return Parsed::Of(MarkBad(t, problem));
  // The one-byte poll frame carries no check value.
  if (body->size() == 1 && (*body)[0] == kCardPoll) {
    t.meaning = "card poll (ends a card command)";
    t.payload = *body;
    return Parsed::Of(std::move(t));
  }
  // A frame needs at least one payload byte plus the two check bytes.
  if (body->size() < 3) {
    t.payload = *body;
    t.meaning = DescribeCardPayload(t.payload);
    return Parsed::Of(MarkBad(t, "frame too short to carry a check value"));
  }
  t.payload.assign(body->begin(), body->end() - 2);
  // The check value is stored high byte first: a body ending 12 34 carries 1234.
  const uint16_t carried = static_cast<uint16_t>(((*body)[body->size() - 2] << 8) | body->back());
  const uint16_t computed = pb::Crc16Maxim(t.payload);
  t.meaning = DescribeCardPayload(t.payload) + Format(", check value %04X", carried);
  if (carried != computed) {
    // A mismatch still yields the token with its decoded meaning; the token is only marked bad.
    MarkBad(t, Format("check value is %04X, the payload gives %04X", carried, computed));
  }
  return Parsed::Of(std::move(t));
}

}  // namespace vp::parse
