/*
 * A table of fixed-length commands, each with a prefix, a parameter count, a mnemonic, a rule for
 * showing one parameter, a describer and, on some entries, a mode effect for the decoder.
 * MatchFixedTable walks a table in order, and the first entry whose whole prefix matches builds
 * the token from the prefix plus its parameters. If too few bytes have arrived, it waits, or at
 * the end of input it marks the token bad. Prefixes that are only begun set partial for the
 * caller. Describers write the meaning and mark out-of-range values bad without changing the
 * token's length.
 */
#include "FixedCommands.h"

#include <array>
#include <cctype>

#include "Format.h"

namespace vp::parse {

namespace {

using Params = std::span<const uint8_t>;

// Little-endian 16-bit value: bytes 40 01 give 0x0140, which is 320.
unsigned Le16(Params p, std::size_t at) { return p[at] | (p[at + 1] << 8); }

void Say(Token& t, std::string text) { t.meaning = std::move(text); }

// Only 0 and 1 have names; other values are described but not marked bad.
const char* OnOff(uint8_t n) { return n == 0 ? "off" : n == 1 ? "on" : "(unknown value)"; }

void DescribeCodeTable(Params p, Token& t) {
  // The decoder also switches double-byte mode on 0xFF through this entry's effect.
  Say(t, Format("select code table %u%s", p[0], p[0] == 0xFF ? " (double-byte codes)" : ""));
}

void DescribeSize(Params p, Token& t) {
  // The high nibble is the width and the low nibble the height, each plus one, so 0x11 gives x2 by
  // x2 and 0x70 gives x8 by x1. Bit 0x80 or bit 0x08 means a half above 7.
  Say(t, Format("character size: width x%u, height x%u", (p[0] >> 4) + 1u, (p[0] & 0x0Fu) + 1u));
  if ((p[0] & 0x88) != 0) MarkBad(t, "width and height go up to x8 (each half of n at most 7)");
}

// 0 .. 2, or the ASCII digits '0' .. '2' that the common command set takes as well.
void DescribeJustify(Params p, Token& t) {
  static constexpr const char* kNames[] = {"left", "centre", "right"};
  // '1' (0x31) maps to 1 and a raw 1 stays 1, but '3' (0x33) is outside '0'..'2' and stays 51, so
  // it is marked bad.
  const int n = p[0] >= '0' && p[0] <= '2' ? p[0] - '0' : p[0];
  Say(t, Format("justification %s", n < 3 ? kNames[n] : "(unknown value)"));
  if (n >= 3) MarkBad(t, "justification wants 0, 1, 2 or '0', '1', '2'");
}

void DescribeMacro(Params p, Token& t) {
  // Only two four-byte patterns have names; any other macro is shown as hex and not marked bad.
  if (p[0] == 0x01 && p[1] == 0x00 && p[2] == 0x00 && p[3] == 0x00) {
    Say(t, "initial font and size");
  } else if (p[0] == 0x01 && p[1] == 0x00 && p[2] == 0x06 && p[3] == 0x00) {
    Say(t, "font size and table setting (ESC ! and ESC t follow)");
  } else {
    Say(t, Format("font macro %02X %02X %02X %02X", p[0], p[1], p[2], p[3]));
  }
}

void DescribeTextPosition(Params p, Token& t) {
  static constexpr const char* kNames[] = {"none", "above the bars", "below the bars", "above and below"};
  // Same mapping as justification, with '0'..'3' folded to 0..3.
  const int n = p[0] >= '0' && p[0] <= '3' ? p[0] - '0' : p[0];
  Say(t, Format("barcode text position: %s", n < 4 ? kNames[n] : "(unknown value)"));
  if (n >= 4) MarkBad(t, "text position wants 0 .. 3 or '0' .. '3'");
}

void DescribeSymbol(Params p, Token& t) {
  Say(t, Format("select two-dimensional symbol %u%s", p[0], p[0] == 5 ? " (MaxiCode)" : ""));
}

void DescribeMarkSide(Params p, Token& t) {
  Say(t, p[0] == 0   ? "mark sensor on the mechanism side"
         : p[0] == 1 ? "mark sensor on the cover side"
                     : Format("mark sensor side %u (unknown value)", p[0]));
}

void DescribeChannel(Params p, Token& t) {
  if (p[0] >= '0' && p[0] <= '7') {
    Say(t, Format("analogue channel query AN%c", p[0]));
  } else {
    Say(t, Format("analogue channel query, channel byte %02X (not 0 .. 7)", p[0]));
  }
}

void DescribePowerDown(Params p, Token& t) {
  static constexpr const char* kNames[] = {"no power-down", "1 min sleep", "2 min sleep", "3 min sleep",
                                           "4 min sleep",   "5 min sleep", "1 min off",   "2 min off",
                                           "3 min off",     "4 min off",   "5 min off"};
  // Codes 0..10 index the names; larger codes are described as unknown but not marked bad.
  Say(t, Format("power-down code %u: %s", p[0], p[0] < 11 ? kNames[p[0]] : "(unknown code)"));
}

// Ours: ESC M 'C' .. 'G' reads tracks, ESC M 'X' cancels. The common command set's font
// selection ESC M 0 .. 2 (or '0' .. '2') uses values ours leaves free, so both are known.
void DescribeTrack(Params p, Token& t) {
  static constexpr const char* kTracks[] = {"track 1 (2)", "track 2 (3)", "tracks 1/2 (2/3)", "tracks 1/2/3",
                                            "track 3"};
  // The track letters 0x43..0x47 and 'X' lie outside 0..2 and '0'..'2', so checking letters first
  // cannot hide a font. For example, 'E' gives kTracks[2], "tracks 1/2 (2/3)", '1' gives font B,
  // and 5 leaves font at 5 and is marked bad.
  const int font = p[0] >= '0' && p[0] <= '2' ? p[0] - '0' : p[0];
  if (p[0] >= 'C' && p[0] <= 'G') {
    Say(t, Format("magnetic-stripe read, %s", kTracks[p[0] - 'C']));
  } else if (p[0] == 'X') {
    Say(t, "magnetic-stripe secure cancel");
  } else if (font <= 2) {
    Say(t, Format("select character font %c", 'A' + font));
  } else {
    Say(t, Format("magnetic-stripe read, unknown selection %02X", p[0]));
    MarkBad(t, "wants a track C .. G, X (cancel) or a font 0 .. 2");
  }
}

void DescribeDrawer(Params p, Token& t) {
  Say(t, Format("cash-drawer pulse: pin %u, on %u, off %u", p[0], p[1], p[2]));
  // Both the raw values 0 and 1 and the ASCII digits are accepted for the pin; on and off times
  // are not checked.
  if (p[0] != 0 && p[0] != 1 && p[0] != '0' && p[0] != '1') MarkBad(t, "drawer pin wants 0, 1, '0' or '1'");
}

// The mode text is D,DDDDDD,8,N,1,D,D,D,1 (D a decimal digit).
void DescribeModeText(Params p, Token& t) {
  static constexpr char kShape[] = "D,DDDDDD,8,N,1,D,D,D,1";
  // The table gives ESC r exactly 22 parameter bytes, the length of kShape without its terminator,
  // so each byte is compared with one shape character.
  for (std::size_t i = 0; i < p.size(); ++i) {
    const bool fits = kShape[i] == 'D' ? std::isdigit(p[i]) != 0 : p[i] == kShape[i];
    if (!fits) {
      Say(t, "mode setting");
      MarkBad(t, Format("mode text byte %zu is %02X, expected the form %s", i, p[i], kShape));
      return;
    }
  }
  // Every D position was checked as a digit, so stoi on the six characters at 2..7 cannot fail.
  // Characters 15, 17 and 19 are the three later D fields, so "1,009600,8,N,1,2,0,1,1" reads as
  // mode 1 at 9600 baud.
  const std::string s(p.begin(), p.end());
  Say(t, Format("mode setting: comm mode %c, %d baud, 8N1, density %c, mark %c, sensor %c", s[0],
                std::stoi(s.substr(2, 6)), s[15], s[17], s[19]));
}

// The first entry whose full prefix matches wins, so for overlapping prefixes the order of entries
// decides.
constexpr FixedCommand kCommands[] = {
    {{0x0C}, 1, 0, "FF", Shown::kNothing, [](Params, Token& t) { Say(t, "print the page / form feed"); }},
    {{0x18}, 1, 0, "CAN", Shown::kNothing, [](Params, Token& t) { Say(t, "clear the page buffer"); }},
    {{0x04}, 1, 0, "EOT", Shown::kNothing, [](Params, Token& t) { Say(t, "cancel the magnetic-stripe read"); }},
    {{0x1B, 0x40},
     2,
     0,
     "ESC @",
     Shown::kNothing,
     [](Params, Token& t) { Say(t, "initialise the printer"); },
     Effect::kInitialise},
    {{0x1B, 0x4C}, 2, 0, "ESC L", Shown::kNothing, [](Params, Token& t) { Say(t, "select page mode"); }},
    {{0x1B, 0x53}, 2, 0, "ESC S", Shown::kNothing, [](Params, Token& t) { Say(t, "select standard mode"); }},
    {{0x1B, 0x57},
     2,
     8,
     "ESC W",
     Shown::kNothing,
     [](Params p, Token& t) {
       // Eight parameter bytes are read as four little-endian 16-bit values.
       Say(t, Format("page-mode print area x %u, y %u, width %u, height %u dots", Le16(p, 0), Le16(p, 2), Le16(p, 4),
                     Le16(p, 6)));
     }},
    {{0x1B, 0x4F},
     2,
     4,
     "ESC O",
     Shown::kNothing,
     [](Params p, Token& t) { Say(t, Format("print position x %u, y %u dots", Le16(p, 0), Le16(p, 2))); }},
    {{0x1B, 0x0C}, 2, 0, "ESC FF", Shown::kNothing, [](Params, Token& t) { Say(t, "print the page (page mode)"); }},
    {{0x1D, 0x50},
     2,
     2,
     "GS P",
     Shown::kNothing,
     [](Params p, Token& t) { Say(t, Format("motion units: horizontal %u, vertical %u", p[0], p[1])); }},
    {{0x1B, 0x21}, 2, 1, "ESC !", Shown::kDecimal, [](Params p, Token& t) { Say(t, Format("print mode %u", p[0])); }},
    {{0x1D, 0x21}, 2, 1, "GS !", Shown::kDecimal, DescribeSize},
    {{0x1B, 0x74}, 2, 1, "ESC t", Shown::kDecimal, DescribeCodeTable, Effect::kCodeTable},
    {{0x1B, 0x20},
     2,
     1,
     "ESC SP",
     Shown::kDecimal,
     [](Params p, Token& t) { Say(t, Format("right-side character spacing %u dots", p[0])); }},
    {{0x1B, 0x61}, 2, 1, "ESC a", Shown::kDecimal, DescribeJustify},
    {{0x1B, 0x1C, 0x2B}, 3, 4, "ESC FS +", Shown::kNothing, DescribeMacro},
    {{0x1B, 0x66},
     2,
     1,
     "ESC f",
     Shown::kDecimal,
     [](Params p, Token& t) { Say(t, Format("print stored image %u", p[0])); }},
    {{0x1B, 0x58, 0x32},
     3,
     1,
     "ESC X 2",
     Shown::kDecimal,
     [](Params p, Token& t) { Say(t, Format("print the raster line (parameter %u)", p[0])); }},
    {{0x1D, 0x68},
     2,
     1,
     "GS h",
     Shown::kDecimal,
     [](Params p, Token& t) {
       Say(t, Format("barcode height %u dots", p[0]));
       // Zero is the only height outside 1..255, and it is marked bad.
       if (p[0] == 0) MarkBad(t, "barcode height wants 1 .. 255");
     }},
    {{0x1D, 0x77},
     2,
     1,
     "GS w",
     Shown::kDecimal,
     [](Params p, Token& t) {
       Say(t, Format("barcode module width %u", p[0]));
       // Any width other than 1..6 is marked bad but still shown.
       if (p[0] == 0 || p[0] > 6) MarkBad(t, "module width wants 1 .. 6");
     }},
    {{0x1D, 0x48}, 2, 1, "GS H", Shown::kDecimal, DescribeTextPosition},
    {{0x1D, 0x5A}, 2, 1, "GS Z", Shown::kDecimal, DescribeSymbol},
    {{0x1B, 0x76}, 2, 0, "ESC v", Shown::kNothing, [](Params, Token& t) { Say(t, "paper-sensor status request"); }},
    {{0x1B, 0x47}, 2, 1, "ESC G", Shown::kDecimal, DescribeMarkSide},
    {{0x1B, 0x7A, 0x1B, 0x79},
     4,
     0,
     "ESC z ESC y",
     Shown::kNothing,
     [](Params, Token& t) { Say(t, "paper sensing (black-mark test)"); }},
    {{0x1B, 0x00, 0x41}, 3, 0, "ESC NUL A", Shown::kNothing, [](Params, Token& t) { Say(t, "auto sensing"); }},
    {{0x1B, 0x00, 0x3F}, 3, 1, "ESC NUL ?", Shown::kCharacter, DescribeChannel},
    {{0x1B, 0x00, 0x50}, 3, 1, "ESC NUL P", Shown::kDecimal, DescribePowerDown},
    {{0x1B, 0x00, 0x62},
     3,
     1,
     "ESC NUL b",
     Shown::kDecimal,
     [](Params p, Token& t) { Say(t, Format("\"b\" attribute %s", OnOff(p[0]))); }},
    {{0x1B, 0x00, 0x69},
     3,
     1,
     "ESC NUL i",
     Shown::kDecimal,
     [](Params p, Token& t) { Say(t, Format("\"i\" attribute %s", OnOff(p[0]))); }},
    {{0x1B, 0x4D}, 2, 1, "ESC M", Shown::kCharacter, DescribeTrack},
    {{0x1B, 0x4E},
     2,
     0,
     "ESC N",
     Shown::kNothing,
     [](Params, Token& t) { Say(t, "smart-card mode start"); },
     Effect::kCardModeOn},
    {{0x7E, 0x04, 0x7E},
     3,
     0,
     "~ EOT ~",
     Shown::kNothing,
     [](Params, Token& t) { Say(t, "smart-card mode exit"); },
     Effect::kCardModeOff},
    {{0x1B, 0x72}, 2, 22, "ESC r", Shown::kNothing, DescribeModeText},
    {{0x1B, 0x50},
     2,
     2,
     "ESC P",
     Shown::kNothing,
     [](Params p, Token& t) { Say(t, Format("black-mark threshold %u", Le16(p, 0))); }},
    {{0x1B, 0x7E, 0x33}, 3, 0, "ESC ~ 3", Shown::kNothing, [](Params, Token& t) { Say(t, "device address request"); }},
    {{0x1B, 0x04, 0x02}, 3, 0, "ESC EOT STX", Shown::kNothing, [](Params, Token& t) { Say(t, "serial ID request"); }},
    {{0x1D, 0x7E}, 2, 1, "GS ~", Shown::kDecimal, [](Params p, Token& t) { Say(t, Format("print speed %u", p[0])); }},
    {{0x1B, 0x70}, 2, 3, "ESC p", Shown::kNothing, DescribeDrawer},
};

std::string Mnemonic(const FixedCommand& c, Params params) {
  // Only single-parameter commands show their value. With kCharacter a printable byte from 0x21 to
  // 0x7E appears as a character, so ESC M with 'C' gives "ESC M C", while ESC M with 0x01 gives
  // "ESC M 1".
  if (params.size() != 1 || c.shown == Shown::kNothing) return c.name;
  const uint8_t v = params[0];
  if (c.shown == Shown::kCharacter && v > 0x20 && v < 0x7F) return Format("%s %c", c.name, v);
  return Format("%s %u", c.name, v);
}

Parsed Build(const FixedCommand& c, const Input& in) {
  const std::size_t total = c.prefix_len + c.params;
  // For example, ESC W needs 10 bytes. With 5 at the end of input, the token takes all 5 and reads
  // "input ended after 5 of 10 bytes".
  if (in.bytes.size() < total) {
    if (!in.AtEnd()) return Parsed::NeedMore();
    Token t = MakeToken(TokenKind::kCommand, in.bytes, c.name, "");
    return Parsed::Of(MarkBad(t, Format("input ended after %zu of %zu bytes", in.bytes.size(), total)));
  }
  const Params params = in.bytes.subspan(c.prefix_len, c.params);
  // The token's raw bytes are exactly prefix plus parameters; a describer can mark it bad but
  // cannot change its length.
  Token t = MakeToken(TokenKind::kCommand, in.bytes.first(total), Mnemonic(c, params), "");
  c.describe(params, t);
  return Parsed::Of(std::move(t), c.effect);
}

}  // namespace

std::optional<Parsed> ParseFixed(const Input& in, bool& partial) { return MatchFixedTable(in, kCommands, partial); }

std::optional<Parsed> MatchFixedTable(const Input& in, std::span<const FixedCommand> table, bool& partial) {
  for (const FixedCommand& c : table) {
    switch (MatchPrefix(in.bytes, std::span(c.prefix).first(c.prefix_len))) {
      case PrefixMatch::kFull: return Build(c, in);
      // A begun prefix does not stop the scan, because a later entry may still match in full.
      case PrefixMatch::kPartial: partial = true; break;
      case PrefixMatch::kNo: break;
    }
  }
  return std::nullopt;
}

// Matches the three-byte smart-card exit on its own, the same bytes as the table's ~ EOT ~ entry.
PrefixMatch MatchCardExit(std::span<const uint8_t> bytes) {
  static constexpr uint8_t kExit[] = {0x7E, 0x04, 0x7E};
  return MatchPrefix(bytes, kExit);
}

}  // namespace vp::parse
