/*
 * Recognises printer commands whose length depends on their content and turns each into one Token,
 * or asks for more input. ParseVariable tries each prefix in kCommands; on a full match it hands
 * the input to that command's parser, and on a partial match it sets `partial`. Every parser first
 * calls Require, which returns NeedMore while bytes are missing and a bad token once the stream
 * has ended. The PCX, raster and TrueType text parsers store their progress in `resume` before
 * returning NeedMore, so the next call with a longer buffer continues from there instead of
 * rescanning. The limits declared in VariableCommands.h cap how far any one token may grow.
 */
#include "VariableCommands.h"

#include <algorithm>
#include <array>

#include "Format.h"
#include "printer-bytes/CardFrame.h"
#include "printer-bytes/Crc16.h"
#include "printer-bytes/Pcx.h"
#include "printer-bytes/Raster.h"
#include "printer-bytes/Slip.h"

namespace vp::parse {

namespace {

using Bytes = std::span<const uint8_t>;

// Used when the stream ends mid-command: the token takes every remaining byte and is marked bad
// with "input ended " followed by `what`.
Parsed Truncated(const Input& in, const char* name, std::string what) {
  Token t = MakeToken(TokenKind::kCommand, in.bytes, name, "");
  return Parsed::Of(MarkBad(t, "input ended " + what));
}

// Waits for `count` bytes; at the end of the stream reports the command as cut short.
std::optional<Parsed> Require(const Input& in, std::size_t count, const char* name) {
  // nullopt means enough bytes are present and the caller goes on; NeedMore is returned while the
  // stream can still grow. For example, with count 7 and 4 bytes at the end, the message is "after
  // 4 of at least 7 bytes".
  if (in.bytes.size() >= count) return std::nullopt;
  if (!in.AtEnd()) return Parsed::NeedMore();
  return Truncated(in, name, Format("after %zu of at least %zu bytes", in.bytes.size(), count));
}

std::string UnitsAsText(Bytes units) {
  std::string out = "\"";
  for (std::size_t i = 0; i + 1 < units.size(); i += 2) {
    const unsigned u = (units[i] << 8) | units[i + 1];
    out += (u >= 0x20 && u < 0x7F) ? std::string(1, static_cast<char>(u)) : Format("\\u%04X", u);
  }
  return out + "\"";
}

// 1B 66 FF, then a PCX file: 128-byte header and run-length data for every row it announces.
Parsed ParsePcx(const Input& in, Resume& resume) {
  constexpr std::size_t kHead = 3;
  constexpr const char* kName = "ESC f 255";
  if (auto wait = Require(in, kHead + 1, kName)) return *wait;
  // When the byte after the prefix is not 0A, only the 3-byte prefix is consumed and marked bad,
  // so that byte is parsed afresh as the start of whatever follows.
  if (in.bytes[kHead] != 0x0A) {
    Token t = MakeToken(TokenKind::kCommand, in.bytes.first(kHead), kName, "inline image");
    return Parsed::Of(MarkBad(t, "no PCX image follows (first byte " + Hex(in.bytes[kHead]) + ", expected 0A)"));
  }
  // Data starts after the prefix and the full header, so the whole header must be present before
  // ReadPcxHeader sees it.
  const std::size_t data_at = kHead + pb::kPcxHeaderBytes;
  if (auto wait = Require(in, data_at, kName)) return *wait;
  const pb::PcxHeader h = pb::ReadPcxHeader(in.bytes.subspan(kHead).first<pb::kPcxHeaderBytes>());
  Token t = MakeToken(TokenKind::kCommand, in.bytes.first(data_at), kName, "");
  t.meaning = Format("inline PCX image %u x %u dots, %u bit, %u plane(s), %u bytes per line", h.Width(), h.Height(),
                     h.bits_per_pixel, h.planes, h.bytes_per_line);
  // The header is checked against kMaxPcxDataBytes before any data is scanned, so an oversized
  // image is rejected with only its prefix and header consumed.
  if (std::string problem = pb::PcxHeaderProblem(h, kMaxPcxDataBytes); !problem.empty()) {
    return Parsed::Of(MarkBad(t, problem));
  }
  const std::size_t target = h.DataBytes();
  const Bytes data = in.bytes.subspan(data_at);
  // For example, a target of 100 decoded bytes allows at most 2 * 100 + 64 = 264 bytes of runs.
  const std::size_t limit = MaxCompressedBytes(target);
  const pb::PcxScan scan =
      pb::ScanPcxData(data.first(std::min(data.size(), limit)), target, {resume.scanned, resume.produced, false});
  // The limit is reached without the image being filled, so the token takes only what the scan
  // consumed and is marked bad, and parsing moves past it.
  if (!scan.complete && data.size() >= limit) {
    t.raw.assign(in.bytes.begin(), in.bytes.begin() + static_cast<std::ptrdiff_t>(data_at + scan.consumed));
    return Parsed::Of(
        MarkBad(t, Format("image data does not reach %zu bytes within %zu bytes of runs", target, limit)));
  }
  if (!scan.complete) {
    if (!in.AtEnd()) {
      // Saves the progress so that the next call resumes the scan here.
      resume = {scan.consumed, scan.decoded};
      return Parsed::NeedMore();
    }
    // At the end of input the whole remainder becomes one bad token.
    t.raw.assign(in.bytes.begin(), in.bytes.end());
    return Parsed::Of(MarkBad(t, Format("image data short: input ended after %zu of %zu bytes", scan.decoded, target)));
  }
  t.raw.assign(in.bytes.begin(), in.bytes.begin() + static_cast<std::ptrdiff_t>(data_at + scan.consumed));
  t.meaning += Format(", %zu bytes of data", scan.consumed);
  // The last run may decode past the announced size; the token still ends after that run, but it
  // is marked bad.
  if (scan.decoded > target) {
    MarkBad(t, Format("last run goes %zu bytes past the image", scan.decoded - target));
  }
  return Parsed::Of(std::move(t));
}

// 1B 58 33 n m, then compressed data that expands to n bytes.
Parsed ParseRaster(const Input& in, Resume& resume) {
  // The header is the prefix, n at index 3 (the expanded length, at most 255) and m at index 4,
  // which is only shown as a parameter.
  constexpr std::size_t kHead = 5;
  constexpr const char* kName = "ESC X 3";
  if (auto wait = Require(in, kHead, kName)) return *wait;
  const std::size_t target = in.bytes[3];
  const Bytes all = in.bytes.subspan(kHead);
  // For example, n = 10 allows at most 84 compressed bytes.
  const std::size_t limit = MaxCompressedBytes(target);
  const Bytes data = all.first(std::min(all.size(), limit));
  pb::RasterScan scan =
      pb::ScanRasterLine(data, target, {resume.scanned, resume.produced, pb::RasterScan::End::kNeedMore});
  using End = pb::RasterScan::End;
  if (scan.end == End::kNeedMore && all.size() >= limit) {
    Token t = MakeToken(TokenKind::kCommand, in.bytes.first(kHead + scan.consumed), kName,
                        Format("compressed raster line of %zu bytes (parameter %u)", target, in.bytes[4]));
    return Parsed::Of(MarkBad(t, Format("line does not expand to %zu bytes within %zu bytes", target, limit)));
  }
  if (scan.end == End::kNeedMore) {
    if (!in.AtEnd()) {
      resume = {scan.consumed, scan.expanded};
      return Parsed::NeedMore();
    }
    // At the end of input with the line unfinished, the token takes every data byte scanned, up to
    // the limit.
    scan.consumed = data.size();
  }
  Token t = MakeToken(
      TokenKind::kCommand, in.bytes.first(kHead + scan.consumed), kName,
      Format("compressed raster line of %zu bytes (%zu compressed, parameter %u)", target, scan.consumed, in.bytes[4]));
  switch (scan.end) {
    case End::kComplete: break;
    case End::kOverrun: MarkBad(t, Format("line expands to %zu bytes, announced %zu", scan.expanded, target)); break;
    // The byte at scan.consumed is the one reported; the token ends before it, so that byte is
    // parsed next.
    case End::kBadControl:
      MarkBad(t, Format("line expands to only %zu of %zu bytes; byte %s is not a control byte", scan.expanded, target,
                        Hex(data[scan.consumed]).c_str()));
      break;
    case End::kNeedMore:
      MarkBad(t, Format("input ended after %zu of %zu expanded bytes", scan.expanded, target));
      break;
  }
  return Parsed::Of(std::move(t));
}

// 1B 67 55 p1 p2, UTF-16BE units, 00 00, 0A.
Parsed ParseTrueTypeText(const Input& in, Resume& resume) {
  constexpr std::size_t kHead = 5;
  constexpr const char* kName = "ESC g U";
  if (auto wait = Require(in, kHead, kName)) return *wait;
  const Bytes units = in.bytes.subspan(kHead);
  // `at` is a byte offset into `units` and stays even; saving it in resume means later calls skip
  // units that have already been checked.
  std::size_t at = resume.scanned;  // units are scanned in pairs from here
  while (at + 1 < units.size() && at / 2 < kMaxTrueTypeUnits && (units[at] | units[at + 1]) != 0) at += 2;
  const std::string size = Format("TrueType text, size %u x %u: ", in.bytes[3], in.bytes[4]);
  const bool terminated = at + 1 < units.size() && (units[at] | units[at + 1]) == 0;
  // At the cap with no terminator, the token covers the header and the units scanned so far, and
  // is marked bad.
  if (!terminated && at / 2 >= kMaxTrueTypeUnits) {
    Token t = MakeToken(TokenKind::kCommand, in.bytes.first(kHead + at), kName, size + UnitsAsText(units.first(at)));
    return Parsed::Of(MarkBad(t, Format("no 00 00 terminator within %zu characters", kMaxTrueTypeUnits)));
  }
  // Both the terminator and the byte after it must be present before deciding. For example, with 6
  // unit bytes and at == 4, the pair is at 4 and 5, and byte 6 is still awaited.
  if (!terminated || at + 2 >= units.size()) {  // terminator or the LF after it still to come
    if (!in.AtEnd()) {
      resume.scanned = at;
      return Parsed::NeedMore();
    }
    Token t = MakeToken(TokenKind::kCommand, in.bytes, kName, size + UnitsAsText(units.first(at)));
    return Parsed::Of(
        MarkBad(t, terminated ? "input ended before the LF after 00 00" : "input ended before the 00 00 terminator"));
  }
  // Without the LF, only the 00 00 is consumed and the token is marked bad, which leaves the
  // following byte for the next command.
  const bool lf = units[at + 2] == 0x0A;
  Token t = MakeToken(TokenKind::kCommand, in.bytes.first(kHead + at + (lf ? 3 : 2)), kName,
                      size + UnitsAsText(units.first(at)));
  // The payload holds the raw UTF-16BE units, without the terminator.
  t.payload.assign(units.begin(), units.begin() + static_cast<std::ptrdiff_t>(at));
  if (!lf) MarkBad(t, "00 00 is not followed by LF (0A)");
  return Parsed::Of(std::move(t));
}

// 1B 67 followed by a printable file name and 00; 1B 67 55 is TrueType text instead.
Parsed ParseEscG(const Input& in, Resume& resume) {
  constexpr const char* kName = "ESC g";
  if (auto wait = Require(in, 3, kName)) return *wait;
  // A third byte of 55 selects the TrueType text form, so that form needs no entry of its own in
  // kCommands.
  if (in.bytes[2] == 0x55) return ParseTrueTypeText(in, resume);
  std::size_t at = 2;
  while (at < in.bytes.size() && at - 2 < kMaxFileNameBytes && in.bytes[at] >= 0x20 && in.bytes[at] < 0x7F) ++at;
  const Bytes name = in.bytes.subspan(2, at - 2);
  const std::string meaning = "select TrueType font file " + QuotedText({name.begin(), name.end()});
  // The 00 ends the name; the token includes it, but the payload does not.
  if (at < in.bytes.size() && in.bytes[at] == 0x00) {
    Token t = MakeToken(TokenKind::kCommand, in.bytes.first(at + 1), kName, meaning);
    t.payload.assign(name.begin(), name.end());
    return Parsed::Of(std::move(t));
  }
  // Every byte so far is printable and the cap is not reached, so the name may still continue.
  if (at == in.bytes.size()) {
    if (!in.AtEnd()) return Parsed::NeedMore();
    return Truncated(in, kName, "inside the file name");
  }
  // The scan stopped on a non-printable byte other than 00, or at the cap; the token excludes that
  // byte so it is parsed next.
  Token t = MakeToken(TokenKind::kCommand, in.bytes.first(at), kName, meaning);
  return Parsed::Of(MarkBad(t, at - 2 >= kMaxFileNameBytes
                                   ? Format("no 00 within %zu bytes of file name", kMaxFileNameBytes)
                                   : "file name holds byte " + Hex(in.bytes[at]) + " before its 00"));
}

// A command of `head` bytes followed by exactly `count` data bytes.
Parsed CountedData(const Input& in, std::size_t head, std::size_t count, const char* name, const std::string& what) {
  // Waits for the whole command. For example, a head of 4 with a count of 3 needs 7 bytes before a
  // token is made.
  if (auto wait = Require(in, head + count, name)) return *wait;
  const Bytes data = in.bytes.subspan(head, count);
  Token t = MakeToken(TokenKind::kCommand, in.bytes.first(head + count), name,
                      Format("%s, %zu data bytes: ", what.c_str(), count) + QuotedText({data.begin(), data.end()}));
  t.payload.assign(data.begin(), data.end());
  return Parsed::Of(std::move(t));
}

// 1D 6B 49 n, then n data bytes.
Parsed ParseCode128(const Input& in, Resume&) {
  if (auto wait = Require(in, 4, "GS k I")) return *wait;
  // The count is the single byte at index 3, so at most 255 data bytes follow.
  return CountedData(in, 4, in.bytes[3], "GS k I", "CODE128 symbol");
}

// 1B 5A p1 p2 p3 nL nH, then n data bytes.
Parsed ParseSymbolData(const Input& in, Resume&) {
  if (auto wait = Require(in, 7, "ESC Z")) return *wait;
  // The count is little-endian. For example, nL = 10 and nH = 01 give 0x110 = 272 data bytes.
  const std::size_t count = in.bytes[5] | (in.bytes[6] << 8);
  return CountedData(in, 7, count, "ESC Z",
                     Format("two-dimensional symbol data, parameters %u %u %u", in.bytes[2], in.bytes[3], in.bytes[4]));
}

// 1D 31 t p, printable data, 00.
Parsed ParseDataBar(const Input& in, Resume&) {
  constexpr const char* kName = "GS 1";
  if (auto wait = Require(in, 4, kName)) return *wait;
  std::size_t at = 4;
  while (at < in.bytes.size() && at - 4 < kMaxDataBarBytes && in.bytes[at] >= 0x20 && in.bytes[at] < 0x7F) ++at;
  const Bytes data = in.bytes.subspan(4, at - 4);
  const std::string meaning =
      Format("GS1 DataBar type %u, parameter %u: ", in.bytes[2], in.bytes[3]) + QuotedText({data.begin(), data.end()});
  if (at < in.bytes.size() && in.bytes[at] == 0x00) {
    Token t = MakeToken(TokenKind::kCommand, in.bytes.first(at + 1), kName, meaning);
    t.payload.assign(data.begin(), data.end());
    return Parsed::Of(std::move(t));
  }
  if (at == in.bytes.size()) {
    if (!in.AtEnd()) return Parsed::NeedMore();
    return Truncated(in, kName, "before the data's terminating 00");
  }
  Token t = MakeToken(TokenKind::kCommand, in.bytes.first(at), kName, meaning);
  return Parsed::Of(MarkBad(t, at - 4 >= kMaxDataBarBytes ? Format("no 00 within %zu data bytes", kMaxDataBarBytes)
                                                          : "data holds byte " + Hex(in.bytes[at]) + " before its 00"));
}

// One recognisable command: its prefix bytes, how many of them count, and the parser that takes
// over after a full match.
struct VariableCommand {
  std::array<uint8_t, 3> prefix;
  std::size_t prefix_len;
  Parsed (*parse)(const Input&, Resume&);
};

// No prefix here begins another one, so at most one entry can match fully.
constexpr VariableCommand kCommands[] = {
    {{0x1B, 0x66, 0xFF}, 3, ParsePcx},     {{0x1B, 0x58, 0x33}, 3, ParseRaster}, {{0x1B, 0x67}, 2, ParseEscG},
    {{0x1D, 0x6B, 0x49}, 3, ParseCode128}, {{0x1D, 0x31}, 2, ParseDataBar},      {{0x1B, 0x5A}, 2, ParseSymbolData},
};

}  // namespace

// Returns the first parser result on a full match, or nullopt when no entry matches fully.
// `partial` is only ever set to true here and never cleared, so the caller must reset it between
// calls.
std::optional<Parsed> ParseVariable(const Input& in, Resume& resume, bool& partial) {
  for (const VariableCommand& c : kCommands) {
    switch (MatchPrefix(in.bytes, std::span(c.prefix).first(c.prefix_len))) {
      case PrefixMatch::kFull: return c.parse(in, resume);
      case PrefixMatch::kPartial: partial = true; break;
      case PrefixMatch::kNo: break;
    }
  }
  return std::nullopt;
}

}  // namespace vp::parse
