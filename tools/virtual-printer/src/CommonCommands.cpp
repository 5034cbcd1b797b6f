/*
 * Recognises ESC, GS and DLE printer commands at the start of the input and turns each into a
 * Token holding its bytes, a readable meaning and, for images, barcodes and symbols, its data as
 * payload. ParseCommon first tries the commands whose length depends on their parameters, each
 * with a parser that answers NeedMore until the whole command has arrived and reports it truncated
 * once input has ended; anything else goes to the fixed-length table. Out-of-range values mostly
 * just mark a complete token bad, so its bytes are still consumed; Resume carries a barcode's NUL
 * search between calls.
 */
#include "CommonCommands.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "FixedCommands.h"
#include "Format.h"

namespace vp::parse {

namespace {

using Params = std::span<const uint8_t>;

void Say(Token& t, std::string text) { t.meaning = std::move(text); }

// Reads two parameter bytes, low byte first: 2C 01 gives 300.
unsigned Le16(Params p, std::size_t at) { return p[at] | (p[at + 1] << 8); }

bool OneOf(unsigned v, std::initializer_list<unsigned> values) {
  return std::find(values.begin(), values.end(), v) != values.end();
}

// Many common parameters may be given as a number or as its ASCII digit ('0' = 0).
unsigned Plain(uint8_t v) { return v >= '0' && v <= '9' ? v - '0' : v; }

// Only the lowest bit counts: 1 and '1' turn it on, while 0, '0' and 2 turn it off.
const char* OnOff(uint8_t n) { return (n & 1) != 0 ? "on" : "off"; }

void CheckRange(Token& t, bool ok, const char* wants) {
  if (!ok) MarkBad(t, wants);
}

// ---- fixed-length commands --------------------------------------------------------------

void DescribeUnderline(Params p, Token& t) {
  static constexpr const char* kNames[] = {"off", "on, 1 dot", "on, 2 dots"};
  // 1 and '1' both mean one dot; any value that does not map to 0 .. 2 is shown as unknown and
  // marked bad.
  const unsigned n = Plain(p[0]);
  Say(t, Format("underline %s", n < 3 ? kNames[n] : "(unknown value)"));
  CheckRange(t, n < 3 && (p[0] < 3 || p[0] >= '0'), "underline wants 0, 1, 2 or '0', '1', '2'");
}

void DescribeCharacterSet(Params p, Token& t) {
  static constexpr const char* kNames[] = {"USA",        "France",   "Germany",       "UK",    "Denmark I",
                                           "Sweden",     "Italy",    "Spain I",       "Japan", "Norway",
                                           "Denmark II", "Spain II", "Latin America", "Korea", "Slovenia/Croatia",
                                           "China",      "Vietnam",  "Arabia"};
  // The number is always shown, a name only for 0 .. 17, the eighteen entries of kNames.
  Say(t, Format("international character set %u%s%s", p[0], p[0] < 18 ? ": " : "", p[0] < 18 ? kNames[p[0]] : ""));
  CheckRange(t, p[0] < 18, "international character set wants 0 .. 17");
}

void DescribeRotation(Params p, Token& t) {
  static constexpr const char* kNames[] = {"off", "90 degrees clockwise", "90 degrees clockwise, 1.5-dot spacing"};
  const unsigned n = Plain(p[0]);
  Say(t, Format("rotation %s", n < 3 ? kNames[n] : "(unknown value)"));
  CheckRange(t, n < 3, "rotation wants 0, 1, 2 or '0', '1', '2'");
}

void DescribeHriFont(Params p, Token& t) {
  const unsigned n = Plain(p[0]);
  Say(t, Format("barcode text font %u", p[0]));
  // n <= 4 covers both 0 .. 4 and '0' .. '4', because Plain maps the digit characters down.
  CheckRange(t, n <= 4 || p[0] == 97 || p[0] == 98, "barcode text font wants 0 .. 4, '0' .. '4', 97 or 98");
}

void DescribeStatusRequest(Params p, Token& t) {
  const unsigned n = Plain(p[0]);
  Say(t, n == 1   ? "transmit the paper sensor status"
         : n == 2 ? "transmit the drawer status"
                  : "transmit status (unknown kind)");
  CheckRange(t, n == 1 || n == 2, "status kind wants 1, 2, '1' or '2'");
}

void DescribeRealTimeStatus(Params p, Token& t) {
  static constexpr const char* kNames[] = {"", "printer status", "off-line cause", "error cause", "paper sensor"};
  // Entry 0 of kNames is never shown, since only 1 .. 4 select a name; digits are not mapped here,
  // so '1' is unknown.
  Say(t, Format("real-time status request: %s", p[0] >= 1 && p[0] <= 4 ? kNames[p[0]] : "(unknown kind)"));
  CheckRange(t, p[0] >= 1 && p[0] <= 4, "real-time status wants 1 .. 4");
}

// Each row: the command bytes, how many of them to match, how many parameter bytes follow (the
// describer reads exactly that many), the name, how the parameters are shown, and the describer.
constexpr FixedCommand kFixed[] = {
    // Printers ignore NUL in the data; the code-table charts send it as their last cell.
    {{0x00}, 1, 0, "NUL", Shown::kNothing, [](Params, Token& t) { Say(t, "null byte (ignored)"); }},
    {{0x1B, 0x45},
     2,
     1,
     "ESC E",
     Shown::kDecimal,
     [](Params p, Token& t) { Say(t, Format("emphasis %s", OnOff(p[0]))); }},
    {{0x1B, 0x2D}, 2, 1, "ESC -", Shown::kDecimal, DescribeUnderline},
    {{0x1B, 0x64},
     2,
     1,
     "ESC d",
     Shown::kDecimal,
     [](Params p, Token& t) { Say(t, Format("print and feed %u lines", p[0])); }},
    {{0x1B, 0x4A},
     2,
     1,
     "ESC J",
     Shown::kDecimal,
     [](Params p, Token& t) { Say(t, Format("print and feed %u dots", p[0])); }},
    {{0x1B, 0x32}, 2, 0, "ESC 2", Shown::kNothing, [](Params, Token& t) { Say(t, "default line spacing"); }},
    {{0x1B, 0x33},
     2,
     1,
     "ESC 3",
     Shown::kDecimal,
     [](Params p, Token& t) { Say(t, Format("line spacing %u dots", p[0])); }},
    {{0x1B, 0x24},
     2,
     2,
     "ESC $",
     Shown::kNothing,
     [](Params p, Token& t) { Say(t, Format("absolute print position %u dots", Le16(p, 0))); }},
    {{0x1B, 0x5C},
     2,
     2,
     "ESC \\",
     Shown::kNothing,
     [](Params p, Token& t) { Say(t, Format("relative print position %d dots", static_cast<int16_t>(Le16(p, 0)))); }},
    {{0x1B, 0x52}, 2, 1, "ESC R", Shown::kDecimal, DescribeCharacterSet},
    {{0x1B, 0x56}, 2, 1, "ESC V", Shown::kDecimal, DescribeRotation},
    {{0x1B, 0x7B},
     2,
     1,
     "ESC {",
     Shown::kDecimal,
     [](Params p, Token& t) { Say(t, Format("upside-down printing %s", OnOff(p[0]))); }},
    {{0x1B, 0x69}, 2, 0, "ESC i", Shown::kNothing, [](Params, Token& t) { Say(t, "partial cut (one point left)"); }},
    {{0x1B, 0x6D}, 2, 0, "ESC m", Shown::kNothing, [](Params, Token& t) { Say(t, "partial cut (three points left)"); }},
    {{0x1D, 0x42},
     2,
     1,
     "GS B",
     Shown::kDecimal,
     [](Params p, Token& t) { Say(t, Format("white-on-black printing %s", OnOff(p[0]))); }},
    {{0x1D, 0x4C},
     2,
     2,
     "GS L",
     Shown::kNothing,
     [](Params p, Token& t) { Say(t, Format("left margin %u dots", Le16(p, 0))); }},
    {{0x1D, 0x57},
     2,
     2,
     "GS W",
     Shown::kNothing,
     [](Params p, Token& t) { Say(t, Format("print area width %u dots", Le16(p, 0))); }},
    {{0x1D, 0x66}, 2, 1, "GS f", Shown::kDecimal, DescribeHriFont},
    {{0x1D, 0x72}, 2, 1, "GS r", Shown::kDecimal, DescribeStatusRequest},
    {{0x10, 0x04}, 2, 1, "DLE EOT", Shown::kDecimal, DescribeRealTimeStatus},
};

// ---- commands whose length depends on their parameters ------------------------------------

Parsed Truncated(const Input& in, const std::string& name, std::size_t needed) {
  // The token covers every byte received so far and says how many the command needed.
  Token t = MakeToken(TokenKind::kCommand, in.bytes, name, "");
  return Parsed::Of(MarkBad(t, Format("input ended after %zu of %zu bytes", in.bytes.size(), needed)));
}

// Waits for `count` bytes; at the end of the stream reports the command as cut short.
std::optional<Parsed> Require(const Input& in, std::size_t count, const std::string& name) {
  // nullopt means all `count` bytes are here and the caller goes on; otherwise the caller returns
  // this result at once, NeedMore while input may still come.
  if (in.bytes.size() >= count) return std::nullopt;
  if (!in.AtEnd()) return Parsed::NeedMore();
  return Truncated(in, name, count);
}

// A bad token over the first `length` bytes, for a parameter that leaves the length unknown.
Parsed BadHead(const Input& in, std::size_t length, const std::string& name, std::string meaning, std::string problem) {
  Token t = MakeToken(TokenKind::kCommand, in.bytes.first(length), name, std::move(meaning));
  return Parsed::Of(MarkBad(t, std::move(problem)));
}

// A command of `head` bytes followed by `count` data bytes, which become the payload.
Parsed WithData(const Input& in, std::size_t head, std::size_t count, const std::string& name, std::string meaning) {
  // The cap is checked before waiting, so an oversized count is reported at once over the head
  // instead of holding the stream until that many bytes arrive.
  if (count > kMaxImageBytes) {
    return BadHead(in, head, name, std::move(meaning),
                   Format("announces %zu data bytes, more than %zu", count, kMaxImageBytes));
  }
  if (auto wait = Require(in, head + count, name)) return *wait;
  Token t = MakeToken(TokenKind::kCommand, in.bytes.first(head + count), name, std::move(meaning));
  t.payload.assign(in.bytes.begin() + static_cast<std::ptrdiff_t>(head),
                   in.bytes.begin() + static_cast<std::ptrdiff_t>(head + count));
  return Parsed::Of(std::move(t));
}

// GS V m [n]: the cut in all its forms. Ours sends GS V 0 and GS V 1.
Parsed ParseCut(const Input& in, Resume&) {
  if (auto wait = Require(in, 3, "GS V")) return *wait;
  const uint8_t m = in.bytes[2];
  const std::string name = Format("GS V %u", m);
  // Odd modes cut partially: 1 and 49 are partial, 0 and 48 full.
  const bool partial = (m & 1) == 0 ? false : true;
  const char* cut = partial ? "partial cut" : "full cut";
  if (OneOf(m, {0, 1, 48, 49})) return Parsed::Of(MakeToken(TokenKind::kCommand, in.bytes.first(3), name, cut));
  if (!OneOf(m, {65, 66, 97, 98, 103, 104})) {
    return BadHead(in, 3, name, "cut", "cut mode wants 0, 1, 48, 49, 65, 66, 97, 98, 103 or 104");
  }
  if (auto wait = Require(in, 4, name)) return *wait;
  const unsigned n = in.bytes[3];
  // Among the forms that take n, 65, 97 and 103 cut fully and 66, 98 and 104 partially.
  const bool full = m == 65 || m == 97 || m == 103;
  const char* kind = full ? "full cut" : "partial cut";
  // Example: GS V 66 with n 20 reads "feed 20 dots and partial cut"; 97 and 98 feed to the cutting
  // position first, 103 and 104 reserve the cut.
  std::string meaning = m <= 66   ? Format("feed %u dots and %s", n, kind)
                        : m <= 98 ? Format("feed to the cutting position and %u dots, %s", n, kind)
                                  : Format("%s reserved after a feed of %u dots", kind, n);
  return Parsed::Of(MakeToken(TokenKind::kCommand, in.bytes.first(4), name, std::move(meaning)));
}

// ESC * m nL nH d...: a bit image of n columns, 8 dots (m 0, 1) or 24 dots (m 32, 33) high.
Parsed ParseBitImage(const Input& in, Resume&) {
  if (auto wait = Require(in, 5, "ESC *")) return *wait;
  const uint8_t m = in.bytes[2];
  const std::string name = Format("ESC * %u", m);
  const unsigned columns = Le16(in.bytes, 3);
  if (!OneOf(m, {0, 1, 32, 33})) return BadHead(in, 5, name, "bit image", "bit-image mode wants 0, 1, 32 or 33");
  const unsigned height = m >= 32 ? 24 : 8;
  const std::string meaning =
      Format("bit image %u x %u dots, %s density", columns, height, (m & 1) != 0 ? "double" : "single");
  // The data is columns times height / 8 bytes: ESC * 33 with 100 columns takes 300.
  Parsed p = WithData(in, 5, static_cast<std::size_t>(columns) * (height / 8), name, meaning);
  // The width is judged after the data is taken, so a bad width still consumes its data; a
  // NeedMore result or an already bad token is left as it is.
  if (!p.need_more && p.token.ok && (columns == 0 || columns > 2047)) MarkBad(p.token, "width wants 1 .. 2047 dots");
  return p;
}

// What a barcode type takes: its name, the bytes its data may hold and how many.
struct BarcodeType {
  unsigned form1, form2;  // GS k m for the NUL-terminated and the counted form (0: none)
  const char* name;
  const char* allowed;  // nullptr: any byte 00 .. 7F
  unsigned min_len, max_len;
};

constexpr const char* kDigits = "0123456789";
constexpr BarcodeType kBarcodes[] = {
    {0, 65, "UPC-A", kDigits, 11, 12},
    {1, 66, "UPC-E", kDigits, 6, 12},
    {2, 67, "EAN13", kDigits, 12, 13},
    {3, 68, "EAN8", kDigits, 7, 8},
    {4, 69, "CODE39", "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./", 1, 255},
    {5, 70, "ITF", kDigits, 2, 254},
    {6, 71, "CODABAR", "0123456789ABCDabcd$+-./:", 2, 255},
    {0, 72, "CODE93", nullptr, 1, 255},
    {0, 73, "CODE128", nullptr, 1, 255},
    {0, 74, "GS1-128", nullptr, 2, 255},
    {0, 75, "GS1 DataBar Omnidirectional", kDigits, 13, 13},
    {0, 76, "GS1 DataBar Truncated", kDigits, 13, 13},
    {0, 77, "GS1 DataBar Limited", kDigits, 13, 13},
    {0, 78, "GS1 DataBar Expanded", nullptr, 2, 255},
    {0, 79, "CODE128 (automatic code sets)", nullptr, 1, 255},
};

const BarcodeType* FindBarcode(uint8_t m) {
  for (const BarcodeType& b : kBarcodes) {
    // Modes 0 .. 6 match form1; since most rows use form1 0 for none, mode 0 is taken only by the
    // row whose form2 is 65, UPC-A. Any other mode matches form2. Example: 2 and 67 both give
    // EAN13, while 7 gives nullptr.
    if ((m <= 6 && b.form1 == m && (m != 0 || b.form2 == 65)) || b.form2 == m) return &b;
  }
  return nullptr;
}

std::string BarcodeProblem(const BarcodeType& type, Params data) {
  // Both limits are inclusive: EAN8 takes 7 or 8 characters.
  if (data.size() < type.min_len || data.size() > type.max_len) {
    return Format("%s takes %u .. %u characters, not %zu", type.name, type.min_len, type.max_len, data.size());
  }
  for (uint8_t b : data) {
    const bool fits =
        type.allowed == nullptr
            ? b < 0x80
            : (b != 0 && std::string_view(type.allowed).find(static_cast<char>(b)) != std::string_view::npos);
    if (!fits) return Format("%s cannot hold the byte %02X", type.name, b);
  }
  // ITF, found by its form2, also needs an even digit count: "1234" fits, "123" does not.
  if (type.form2 == 70 && data.size() % 2 != 0) return "ITF takes an even number of digits";
  return {};
}

// GS k m d... NUL (m 0 .. 6) or GS k m n d1 .. dn (m 65 .. 79; ours handles m 73).
Parsed ParseBarcode(const Input& in, Resume& resume) {
  if (auto wait = Require(in, 3, "GS k")) return *wait;
  const uint8_t m = in.bytes[2];
  const std::string name = Format("GS k %u", m);
  const BarcodeType* type = FindBarcode(m);
  if (type == nullptr) return BadHead(in, 3, name, "barcode", "barcode type wants 0 .. 6 or 65 .. 79");
  std::size_t head = 4, count = 0, total = 0;
  if (m <= 6) {
    head = 3;
    // resume.scanned keeps where the last call stopped looking for the NUL, so input that grows is
    // searched only once.
    std::size_t at = std::max<std::size_t>(3, resume.scanned);
    while (at < in.bytes.size() && in.bytes[at] != 0x00 && at - 3 < kMaxBarcodeBytes) ++at;
    if (at == in.bytes.size()) {
      if (!in.AtEnd()) {
        resume.scanned = at;
        return Parsed::NeedMore();
      }
      // The needed count includes the NUL that never came.
      return Truncated(in, name, at + 1);
    }
    // The loop stopped at the byte limit on a byte other than NUL.
    if (in.bytes[at] != 0x00)
      return BadHead(in, at, name, type->name, Format("no NUL within %zu data bytes", kMaxBarcodeBytes));
    // Example: GS k 2, twelve digits and a NUL put the NUL at 15, so count is 12 and the command
    // spans 16 bytes.
    count = at - 3;
    total = at + 1;
  } else {
    if (auto wait = Require(in, 4, name)) return *wait;
    // The counted form: GS k 73 with n 10 spans 14 bytes, its data starting at 4.
    count = in.bytes[3];
    total = 4 + count;
    if (auto wait = Require(in, total, name)) return *wait;
  }
  const Params data = in.bytes.subspan(head, count);
  Token t =
      MakeToken(TokenKind::kCommand, in.bytes.first(total), name,
                Format("%s barcode, %zu characters: ", type->name, count) + QuotedText({data.begin(), data.end()}));
  t.payload.assign(data.begin(), data.end());
  // Barcode problems only mark the token, so its bytes are consumed either way.
  if (std::string problem = BarcodeProblem(*type, data); !problem.empty()) MarkBad(t, problem);
  return Parsed::Of(std::move(t));
}

// GS v 0 m xL xH yL yH d...: a raster image of x bytes by y dots.
Parsed ParseRasterImage(const Input& in, Resume&) {
  if (auto wait = Require(in, 3, "GS v")) return *wait;
  if (in.bytes[2] != '0') return BadHead(in, 3, "GS v", "raster image", "GS v wants '0' (30) next");
  if (auto wait = Require(in, 8, "GS v 0")) return *wait;
  const uint8_t m = in.bytes[3];
  // x counts bytes of 8 dots and y counts dots: x 72, y 100 take 7200 data bytes and are shown as
  // 576 x 100 dots.
  const unsigned x = Le16(in.bytes, 4), y = Le16(in.bytes, 6);
  const char* kScale[] = {"normal", "double width", "double height", "quadruple"};
  // Plain lets '2' and 2 select the same entry of kScale.
  const unsigned scale = Plain(m);
  if (scale > 3 || (m > 3 && m < '0'))
    return BadHead(in, 8, "GS v 0", "raster image", "raster mode wants 0 .. 3 or '0' .. '3'");
  Parsed p = WithData(in, 8, static_cast<std::size_t>(x) * y, "GS v 0",
                      Format("raster image %u x %u dots, %s", x * 8, y, kScale[scale]));
  // Zero sizes are only marked, after the (then empty) data has been taken.
  if (!p.need_more && p.token.ok && (x == 0 || y == 0)) MarkBad(p.token, "raster image has no width or no height");
  return p;
}

// One function of GS ( k: QR code (cn 49) and PDF417 (cn 48) with their parameter checks.
struct SymbolFunction {
  uint8_t cn, fn;
  std::size_t len;  // exact parameter length pL + pH * 256; 0: at least 3 (store data)
  const char* what;
  bool (*valid)(Params);  // the bytes after fn
};

constexpr SymbolFunction kSymbolFunctions[] = {
    {49, 65, 4, "QR code: model",
     [](Params p) {
       return OneOf(p[0], {49, 50, 51}) && p[1] == 0;
     }},
    {49, 67, 3, "QR code: module size", [](Params p) { return p[0] >= 1 && p[0] <= 16; }},
    {49, 69, 3, "QR code: error correction", [](Params p) { return p[0] >= 48 && p[0] <= 51; }},
    {49, 80, 0, "QR code: store data", [](Params p) { return p[0] == 48; }},
    {49, 81, 3, "QR code: print the symbol", [](Params p) { return p[0] == 48; }},
    {49, 82, 3, "QR code: transmit the symbol size", [](Params p) { return p[0] == 48; }},
    {48, 65, 3, "PDF417: columns", [](Params p) { return p[0] <= 30; }},
    {48, 66, 3, "PDF417: rows", [](Params p) { return p[0] == 0 || (p[0] >= 3 && p[0] <= 90); }},
    {48, 67, 3, "PDF417: module width", [](Params p) { return p[0] >= 2 && p[0] <= 8; }},
    {48, 68, 3, "PDF417: row height", [](Params p) { return p[0] >= 2 && p[0] <= 8; }},
    {48, 69, 4, "PDF417: error correction",
     [](Params p) { return (p[0] == 48 && p[1] >= 48 && p[1] <= 56) || (p[0] == 49 && p[1] >= 1 && p[1] <= 40); }},
    {48, 70, 3, "PDF417: options", [](Params p) { return p[0] <= 1; }},
    {48, 80, 0, "PDF417: store data", [](Params p) { return p[0] == 48; }},
    {48, 81, 3, "PDF417: print the symbol", [](Params p) { return p[0] == 48; }},
    {48, 82, 3, "PDF417: transmit the symbol size", [](Params p) { return p[0] == 48; }},
};

Parsed ParseSymbol(const Input& in, Resume&) {
  constexpr const char* kName = "GS ( k";
  if (auto wait = Require(in, 5, kName)) return *wait;
  // The parameter length covers cn, fn and everything after them.
  const std::size_t len = Le16(in.bytes, 3);
  if (len < 2) return BadHead(in, 5, kName, "two-dimensional symbol", "parameter length below 2");
  Parsed p = WithData(in, 5, len, kName, "");
  // Past this point len is at least 2 and every payload byte is here, so payload[0] and payload[1]
  // exist.
  if (p.need_more || !p.token.ok) return p;
  Token& t = p.token;
  const uint8_t cn = t.payload[0], fn = t.payload[1];
  const Params args = Params(t.payload).subspan(2);
  const SymbolFunction* f = nullptr;
  for (const SymbolFunction& s : kSymbolFunctions) {
    if (s.cn == cn && s.fn == fn) f = &s;
  }
  if (f == nullptr) {
    Say(t, Format("two-dimensional symbol %u, function %u", cn, fn));
    // Only QR code and PDF417 know their functions; any other cn is shown without a mark.
    if (cn == 48 || cn == 49) MarkBad(t, Format("no function %u for %s", fn, cn == 49 ? "QR code" : "PDF417"));
    return p;
  }
  const bool store = f->len == 0;
  // A store's data follows its three parameter bytes; one cut shorter has none.
  const std::size_t data_at = store ? std::min<std::size_t>(3, t.payload.size()) : 0;
  Say(t, store ? Format("%s, %zu bytes: ", f->what, t.payload.size() - data_at) +
                     QuotedText({t.payload.begin() + data_at, t.payload.end()})
               : Format("%s %s", f->what, HexBytes({args.begin(), args.end()}).c_str()));
  if ((store && len < 3) || (!store && len != f->len)) {
    MarkBad(t, Format("parameter length %zu, the function takes %zu", len, store ? 3 : f->len));
  } else if (!f->valid(args)) {
    MarkBad(t, Format("parameter %s out of range", HexBytes({args.begin(), args.end()}).c_str()));
  }
  // Only the stored data itself stays as the payload.
  if (store) t.payload.erase(t.payload.begin(), t.payload.begin() + data_at);
  return p;
}

// GS ( L pL pH m fn ... and GS 8 L p1 p2 p3 p4 m fn ...: graphics. Function 112 stores a
// raster image in the print buffer, 50 prints it; the others are shown with their number.
Parsed ParseGraphics(const Input& in, Resume&) {
  // The caller has matched either 1D 28 4C or 1D 38 4C, so byte 1 tells the two forms apart.
  const bool long_form = in.bytes.size() > 1 && in.bytes[1] == 0x38;
  const std::string name = long_form ? "GS 8 L" : "GS ( L";
  const std::size_t head = long_form ? 7 : 5;
  if (auto wait = Require(in, head, name)) return *wait;
  const std::size_t len =
      long_form ? (in.bytes[3] | (in.bytes[4] << 8) | (in.bytes[5] << 16) | (std::size_t{in.bytes[6]} << 24))
                : Le16(in.bytes, 3);
  if (len < 2) return BadHead(in, head, name, "graphics", "parameter length below 2");
  Parsed p = WithData(in, head, len, name, "");
  if (p.need_more || !p.token.ok) return p;
  Token& t = p.token;
  const uint8_t m = t.payload[0], fn = t.payload[1];
  const Params args = Params(t.payload).subspan(2);
  if (fn == 112 && args.size() >= 8) {
    const unsigned x = Le16(args, 4), y = Le16(args, 6);
    // The payload is m, fn, four setting bytes, x and y, then the image rows of (x + 7) / 8 bytes
    // each: x 100, y 50 needs 10 + 13 * 50 = 660.
    const std::size_t needed = 10 + static_cast<std::size_t>((x + 7) / 8) * y;
    Say(t, Format("graphics: store a raster image of %u x %u dots in the print buffer", x, y));
    if (!OneOf(args[0], {48, 52}) || !OneOf(args[1], {1, 2}) || !OneOf(args[2], {1, 2}) || args[3] < 49 ||
        args[3] > 52) {
      MarkBad(t, "tone, scale or colour out of range");
    } else if (len != needed) {
      MarkBad(t, Format("parameter length %zu, the image needs %zu", len, needed));
    }
  } else if (fn == 50 || fn == 2) {
    Say(t, "graphics: print the image in the print buffer");
  } else if (fn == 69 && args.size() >= 4) {
    Say(t, Format("graphics: print the stored image \"%c%c\"", args[0], args[1]));
  } else {
    Say(t, Format("graphics function %u", fn));
  }
  // Checked last and only while the token is still good, so an earlier problem keeps its message.
  if (m != 48 && t.ok) MarkBad(t, "m wants 48");
  return p;
}

// A command of parameter-dependent length: its prefix bytes, how many of them count, and its
// parser.
struct VariableCommon {
  std::array<uint8_t, 3> prefix;
  std::size_t prefix_len;
  Parsed (*parse)(const Input&, Resume&);
};

// The three-byte prefixes start 1D 28 or 1D 38, which no two-byte row shares, so the order of rows
// does not change which one matches fully.
constexpr VariableCommon kVariable[] = {
    {{0x1D, 0x56}, 2, ParseCut},
    {{0x1B, 0x2A}, 2, ParseBitImage},
    {{0x1D, 0x6B}, 2, ParseBarcode},
    {{0x1D, 0x76}, 2, ParseRasterImage},
    {{0x1D, 0x28, 0x6B}, 3, ParseSymbol},
    {{0x1D, 0x28, 0x4C}, 3, ParseGraphics},
    {{0x1D, 0x38, 0x4C}, 3, ParseGraphics},
};

}  // namespace

std::optional<Parsed> ParseCommon(const Input& in, Resume& resume, bool& partial) {
  for (const VariableCommon& c : kVariable) {
    switch (MatchPrefix(in.bytes, std::span(c.prefix).first(c.prefix_len))) {
      // The first full prefix decides; its parser's answer, NeedMore included, is final, and the
      // fixed table is not consulted.
      case PrefixMatch::kFull: return c.parse(in, resume);
      // A partial match only records that more input could still form this command; the search
      // goes on.
      case PrefixMatch::kPartial: partial = true; break;
      case PrefixMatch::kNo: break;
    }
  }
  // Input that begins none of these commands goes to the fixed table, which receives the same
  // partial flag.
  return MatchFixedTable(in, kFixed, partial);
}

}  // namespace vp::parse
