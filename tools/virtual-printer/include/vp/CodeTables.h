#pragma once
// What character a byte stands for: the single-byte code tables the printer selects with
// ESC t (through iconv where glibc has the table), double-byte text after ESC t 255, and
// UTF-8 text.
//
// Double-byte text carries no mark of its character set, so the set is chosen by the lead
// and trail bytes: lead A1 .. FE with trail A1 .. FE is read as CP949 (Korean, EUC-KR), lead
// 81 .. 9F or E0 .. FC as Shift-JIS, lead A1 .. F9 with trail 40 .. 7E as Big5, anything else
// as GB18030; when that set has no such character the others are tried in turn. A GB2312
// chart therefore shows as the Korean characters of the same codes. Text after ESC t 255
// that is valid UTF-8 with at least one multi-byte letter is read as UTF-8 (the Vietnamese
// form).

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>

namespace vp::render {

class CodeTables {
 public:
  // The character of `b` (20 .. FF) in table `table`; U+FFFD when the table is unknown here
  // or has no character there.
  char32_t Single(int table, uint8_t b);
  // The character of a lead/trail pair; U+FFFD when no set has one.
  char32_t Double(uint8_t lead, uint8_t trail);
  // True when `bytes` is valid UTF-8 and holds a multi-byte letter; `out` gets the letters.
  static bool Utf8(std::span<const uint8_t> bytes, std::u32string& out);
  // The iconv name of single-byte table `table`, or nullptr when glibc has none.
  static const char* TableName(int table);

 private:
  std::map<int, std::array<char32_t, 256>> single_;  // filled per table on first use
  std::map<uint16_t, char32_t> double_;              // lead << 8 | trail
};

}  // namespace vp::render
