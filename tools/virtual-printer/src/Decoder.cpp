/*
 * Turns the bytes fed in into tokens. Feed appends to pending_, and Drain asks ParseOne for the
 * token at each position until a parser needs more bytes, unless everything is being flushed.
 * ParseOne tries card and protocol frames first, then the variable, fixed and common command
 * tables in that order, then text, and otherwise makes a one-byte unknown token. Resume counters
 * are kept between Drain calls only while a token is unfinished. The effects a token carries
 * switch the double-byte and card modes used for the next token.
 */
#include "vp/Decoder.h"

#include "CommonCommands.h"
#include "FixedCommands.h"
#include "FrameParsers.h"
#include "ParseTypes.h"
#include "TextRun.h"
#include "VariableCommands.h"

namespace vp {

namespace {

using parse::Flush;
using parse::Input;
using parse::Parsed;
using parse::Resume;

// The token that starts at in.bytes[0].
Parsed ParseOne(const Input& in, Resume& resume) {
  const uint8_t first = in.bytes[0];
  if (first == 0xC0) {
    switch (parse::ClassifyC0(in.bytes, in.modes, in.AtEnd())) {
      case parse::C0Kind::kProtocolFrame: return parse::ParseProtocolFrame(in, resume);
      case parse::C0Kind::kCardFrame: return parse::ParseCardFrame(in, resume);
      case parse::C0Kind::kNeedMore: return Parsed::NeedMore();
      case parse::C0Kind::kText: return parse::ParseText(in);
    }
  }
  bool partial = false;
  // Our own commands come before the common set, so a sequence both define gets our meaning; a
  // matcher whose prefix the bytes only begin sets partial and lets the next one try.
  if (auto parsed = parse::ParseVariable(in, resume, partial)) return *parsed;
  if (auto parsed = parse::ParseFixed(in, partial)) return *parsed;
  if (auto parsed = parse::ParseCommon(in, resume, partial)) return *parsed;
  if (parse::IsTextByte(first)) return parse::ParseText(in);  // text; 7E 04 7E is waited for there
  // Wait only when some prefix was begun and more bytes may still come; at the end the byte
  // becomes an unknown token whose reason says whether a command was cut short.
  if (partial && !in.AtEnd()) return Parsed::NeedMore();
  return Parsed::Of(
      parse::UnknownByte(in.bytes, partial ? "input ended inside a command" : "no command starts with this byte"));
}

}  // namespace

std::vector<Token> Decoder::Feed(std::span<const uint8_t> bytes) {
  pending_.insert(pending_.end(), bytes.begin(), bytes.end());
  fed_ += bytes.size();
  return Drain(Flush::kNone);
}

std::vector<Token> Decoder::FlushText() { return Drain(Flush::kText); }

std::vector<Token> Decoder::Finish() { return Drain(Flush::kAll); }

std::vector<Token> Decoder::Drain(Flush flush) {
  std::vector<Token> out;
  std::size_t pos = 0;
  while (pos < pending_.size()) {
    const Input in{std::span<const uint8_t>(pending_).subspan(pos), flush, parse::Modes{double_byte_, card_mode_}};
    Resume resume{resume_scanned_, resume_produced_};
    Parsed parsed = ParseOne(in, resume);
    // Unconsumed bytes stay in pending_ and the parser's progress is saved, so the next Feed
    // resumes where it stopped.
    if (parsed.need_more && flush != Flush::kAll) {
      resume_scanned_ = resume.scanned;
      resume_produced_ = resume.produced;
      break;
    }
    if (parsed.need_more || parsed.token.raw.empty() || parsed.token.raw.size() > in.bytes.size()) {
      // A parser that breaks its contract must not stall or overrun the stream.
      parsed = Parsed::Of(parse::UnknownByte(in.bytes, "decoder could not place this byte"));
    }
    // Resume progress belonged to the token just produced, so it must not carry over to the next
    // one.
    resume_scanned_ = resume_produced_ = 0;
    switch (parsed.effect) {
      case parse::Effect::kNone: break;
      case parse::Effect::kInitialise: double_byte_ = false; break;
      // For ESC t the parameter is the last raw byte: 1B 74 FF turns double-byte mode on, and 1B
      // 74 00 turns it off.
      case parse::Effect::kCodeTable: double_byte_ = parsed.token.raw.back() == 0xFF; break;
      case parse::Effect::kCardModeOn: card_mode_ = true; break;
      case parse::Effect::kCardModeOff: card_mode_ = false; break;
    }
    // Offsets count from the first byte ever fed, because pending_offset_ grows by every byte
    // erased.
    parsed.token.offset = pending_offset_ + pos;
    pos += parsed.token.raw.size();
    out.push_back(std::move(parsed.token));
  }
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(pos));
  pending_offset_ += pos;
  return out;
}

}  // namespace vp
