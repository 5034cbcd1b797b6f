/*
 * Maps bytes of the printer's code tables to Unicode code points through pb::ConvertCodePage and
 * caches the results. Single builds a 256-entry array for a table on its first use. Double guesses
 * the encoding of a two-byte pair and caches each pair. Utf8 decodes a byte run on its own.
 * Unknown tables and bytes that do not convert become U+FFFD.
 */
#include "vp/CodeTables.h"

#include "printer-bytes/CodePage.h"

namespace vp::render {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct TableEntry {
  int table;
  const char* iconv_name;
};

// The tables of the font size and table page; 1 (katakana) is mapped by hand.
constexpr TableEntry kTables[] = {
    {0, "CP437"},   {2, "CP850"},   {3, "CP860"},   {4, "CP863"},   {5, "CP865"},   {6, "CP852"},
    {7, "CP857"},   {8, "CP737"},   {9, "CP866"},   {10, "CP862"},  {11, "CP775"},  {13, "ISO-8859-15"},
    {14, "CP1252"}, {15, "CP858"},  {16, "CP855"},  {17, "CP1251"}, {18, "CP1250"}, {19, "CP1253"},
    {20, "CP1254"}, {21, "CP1255"}, {22, "CP1258"}, {23, "CP1257"}, {30, "CP874"},  {41, "CP1256"},
};

// One character in `from`, or U+FFFD.
char32_t Convert(const std::string& bytes, const char* from) {
  // Bytes that cannot be converted become U+FFFD in UTF-32LE. Any result other than exactly one
  // 4-byte character, whether nothing or several, is replaced as well.
  const std::string utf32 =
      pb::ConvertCodePage(bytes, "UTF-32LE", from, [](uint8_t) { return std::string("\xFD\xFF\x00\x00", 4); });
  if (utf32.size() != 4) return kReplacement;
  // Assembles the character little-endian: the bytes FD FF 00 00 give 0xFFFD.
  return static_cast<char32_t>(static_cast<uint8_t>(utf32[0]) | (static_cast<uint8_t>(utf32[1]) << 8) |
                               (static_cast<uint8_t>(utf32[2]) << 16) | (static_cast<uint8_t>(utf32[3]) << 24));
}

}  // namespace

const char* CodeTables::TableName(int table) {
  for (const TableEntry& e : kTables) {
    if (e.table == table) return e.iconv_name;
  }
  return nullptr;
}

char32_t CodeTables::Single(int table, uint8_t b) {
  auto it = single_.find(table);
  if (it == single_.end()) {
    std::array<char32_t, 256> chars{};
    const char* name = TableName(table);
    for (int i = 0; i < 256; ++i) {
      if (i < 0x80 && table != 1) {
        chars[i] = static_cast<char32_t>(i);
      } else if (table == 1) {  // JIS X 0201: A1 .. DF are the half-width katakana
        // For example, byte B1 maps to 0xFF61 + 0x10 = U+FF71, and bytes from 80 to A0 and from E0
        // up become U+FFFD.
        chars[i] = i < 0x80 ? static_cast<char32_t>(i) : (i >= 0xA1 && i <= 0xDF) ? 0xFF61 + (i - 0xA1) : kReplacement;
      } else {
        // A table number not in kTables gives U+FFFD for every byte from 80 up.
        chars[i] = name != nullptr ? Convert(std::string(1, static_cast<char>(i)), name) : kReplacement;
      }
    }
    // Cached per table, so each table is converted at most once.
    it = single_.emplace(table, chars).first;
  }
  return it->second[b];
}

char32_t CodeTables::Double(uint8_t lead, uint8_t trail) {
  const uint16_t key = static_cast<uint16_t>(lead << 8 | trail);
  if (auto it = double_.find(key); it != double_.end()) return it->second;
  // The first guess comes from byte ranges. For example, B0 A1 tries CP949 first and 88 9F tries
  // SHIFT_JIS first. The loop below then tries each encoding in its fixed order until one yields a
  // character.
  const char* first = "GB18030";
  if (lead >= 0xA1 && trail >= 0xA1) {
    first = "CP949";
  } else if ((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) {
    first = "SHIFT_JIS";
  } else if (lead >= 0xA1 && lead <= 0xF9 && trail >= 0x40 && trail <= 0x7E) {
    first = "BIG5";
  }
  const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
  char32_t cp = Convert(pair, first);
  for (const char* other : {"CP949", "SHIFT_JIS", "BIG5", "GB18030"}) {
    if (cp != kReplacement) break;
    cp = Convert(pair, other);
  }
  // The result is cached even when it is U+FFFD, so a failed pair is not converted again.
  return double_[key] = cp;
}

// Returns true only when the whole run is valid by these checks and holds at least one multi-byte
// sequence; pure ASCII and empty input return false. A lead byte whose sequence runs past the end
// fails. For example, C3 A9 gives (0x03 << 6) | 0x29 = U+00E9.
bool CodeTables::Utf8(std::span<const uint8_t> bytes, std::u32string& out) {
  out.clear();
  bool multi = false;
  for (std::size_t i = 0; i < bytes.size();) {
    const uint8_t b = bytes[i];
    const int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || (extra == 1 && b < 0xC2) || i + static_cast<std::size_t>(extra) >= bytes.size()) return false;
    char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      if ((bytes[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (bytes[i + k] & 0x3F);
    }
    multi = multi || extra > 0;
    out.push_back(cp);
    i += 1 + extra;
  }
  return multi;
}

}  // namespace vp::render
