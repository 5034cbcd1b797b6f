/*
 * Hands out one of the fourteen CPL test texts by its list index, as a copy of a fixed CP949 byte
 * string. Each block has four lines, each ended by CR LF: a Hangul line, then a Latin, a digit and
 * a rule line. The last three lines are exactly the CPL wide. The Hangul line is the CPL in bytes
 * rounded down to an even count, because each syllable takes two bytes; 37 CPL therefore carries
 * the same 36 bytes of syllables as 36 CPL. For 21 CPL the size is 20 + 2 bytes, then three lines
 * of 21 + 2, so 22 + 69 = 91 bytes, as its comment states.
 */
#include "pages/print/CplBlock.h"

#include <array>
#include <string_view>

namespace {

using namespace std::string_view_literals;

// The blocks in CP949, in the order of the CPL list. Each has four lines:
// Hangul syllables from the cycle 가나다라마바사아자차카파타하 (two bytes
// each), Latin capitals, digits and "=" rules. The 52 and 54 blocks end
// their first two lines differently from the cycle on purpose.
constexpr std::array<std::string_view, CplBlock::kCount> kBlocks = {
    // 21 CPL (91 bytes): 가나다라마바사아자차
    "\xB0\xA1\xB3\xAA\xB4\xD9\xB6\xF3\xB8\xB6\xB9\xD9\xBB\xE7\xBE\xC6\xC0\xDA\xC2\xF7"
    "\r\n"
    "ABCDEFGHIJKLMNOPQRSTU\r\n"
    "123456789012345678901\r\n"
    "=====================\r\n"sv,
    // 24 CPL (104 bytes): 가나다라마바사아자차카파
    "\xB0\xA1\xB3\xAA\xB4\xD9\xB6\xF3\xB8\xB6\xB9\xD9\xBB\xE7\xBE\xC6\xC0\xDA\xC2\xF7\xC4\xAB\xC6\xC4"
    "\r\n"
    "ABCDEFGHIJKLMNOPQRSTUVWX\r\n"
    "123456789012345678901234\r\n"
    "========================\r\n"sv,
    // 32 CPL (136 bytes): 가나다라마바사아자차카파타하가나
    "\xB0\xA1\xB3\xAA\xB4\xD9\xB6\xF3\xB8\xB6\xB9\xD9\xBB\xE7\xBE\xC6\xC0\xDA\xC2\xF7\xC4\xAB\xC6\xC4\xC5\xB8\xC7\xCF\xB0\xA1\xB3\xAA"
    "\r\n"
    "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF\r\n"
    "12345678901234567890123456789012\r\n"
    "================================\r\n"sv,
    // 34 CPL (144 bytes): 가나다라마바사아자차카파타하가나다
    "\xB0\xA1\xB3\xAA\xB4\xD9\xB6\xF3\xB8\xB6\xB9\xD9\xBB\xE7\xBE\xC6\xC0\xDA\xC2\xF7\xC4\xAB\xC6\xC4\xC5\xB8\xC7\xCF\xB0\xA1\xB3\xAA"
    "\xB4\xD9"
    "\r\n"
    "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGH\r\n"
    "1234567890123456789012345678901234\r\n"
    "==================================\r\n"sv,
    // 36 CPL (152 bytes): 가나다라마바사아자차카파타하가나다라
    "\xB0\xA1\xB3\xAA\xB4\xD9\xB6\xF3\xB8\xB6\xB9\xD9\xBB\xE7\xBE\xC6\xC0\xDA\xC2\xF7\xC4\xAB\xC6\xC4\xC5\xB8\xC7\xCF\xB0\xA1\xB3\xAA"
    "\xB4\xD9\xB6\xF3"
    "\r\n"
    "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJ\r\n"
    "123456789012345678901234567890123456\r\n"
    "====================================\r\n"sv,
    // 37 CPL (155 bytes): 가나다라마바사아자차카파타하가나다라
    "\xB0\xA1\xB3\xAA\xB4\xD9\xB6\xF3\xB8\xB6\xB9\xD9\xBB\xE7\xBE\xC6\xC0\xDA\xC2\xF7\xC4\xAB\xC6\xC4\xC5\xB8\xC7\xCF\xB0\xA1\xB3\xAA"
    "\xB4\xD9\xB6\xF3"
    "\r\n"
    "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJK\r\n"
    "1234567890123456789012345678901234567\r\n"
    "=====================================\r\n"sv,
    // 42 CPL (176 bytes): 가나다라마바사아자차카파타하가나다라마바사
    "\xB0\xA1\xB3\xAA\xB4\xD9\xB6\xF3\xB8\xB6\xB9\xD9\xBB\xE7\xBE\xC6\xC0\xDA\xC2\xF7\xC4\xAB\xC6\xC4\xC5\xB8\xC7\xCF\xB0\xA1\xB3\xAA"
    "\xB4\xD9\xB6\xF3\xB8\xB6\xB9\xD9\xBB\xE7"
    "\r\n"
    "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOP\r\n"
    "123456789012345678901234567890123456789012\r\n"
    "==========================================\r\n"sv,
    // 44 CPL (184 bytes): 가나다라마바사아자차카파타하가나다라마바사아
    "\xB0\xA1\xB3\xAA\xB4\xD9\xB6\xF3\xB8\xB6\xB9\xD9\xBB\xE7\xBE\xC6\xC0\xDA\xC2\xF7\xC4\xAB\xC6\xC4\xC5\xB8\xC7\xCF\xB0\xA1\xB3\xAA"
    "\xB4\xD9\xB6\xF3\xB8\xB6\xB9\xD9\xBB\xE7\xBE\xC6"
    "\r\n"
    "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQR\r\n"
    "12345678901234567890123456789012345678901234\r\n"
    "============================================\r\n"sv,
    // 48 CPL (200 bytes): 가나다라마바사아자차카파타하가나다라마바사아자차
    "\xB0\xA1\xB3\xAA\xB4\xD9\xB6\xF3\xB8\xB6\xB9\xD9\xBB\xE7\xBE\xC6\xC0\xDA\xC2\xF7\xC4\xAB\xC6\xC4\xC5\xB8\xC7\xCF\xB0\xA1\xB3\xAA"
    "\xB4\xD9\xB6\xF3\xB8\xB6\xB9\xD9\xBB\xE7\xBE\xC6\xC0\xDA\xC2\xF7"
    "\r\n"
    "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUV\r\n"
    "123456789012345678901234567890123456789012345678\r\n"
    "================================================\r\n"sv,
    // 52 CPL (216 bytes): 가나다라마바사아자차카파타하가나다라마바사아자차사타
    "\xB0\xA1\xB3\xAA\xB4\xD9\xB6\xF3\xB8\xB6\xB9\xD9\xBB\xE7\xBE\xC6\xC0\xDA\xC2\xF7\xC4\xAB\xC6\xC4\xC5\xB8\xC7\xCF\xB0\xA1\xB3\xAA"
    "\xB4\xD9\xB6\xF3\xB8\xB6\xB9\xD9\xBB\xE7\xBE\xC6\xC0\xDA\xC2\xF7\xBB\xE7\xC5\xB8"
    "\r\n"
    "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVABCD\r\n"
    "1234567890123456789012345678901234567890123456789012\r\n"
    "====================================================\r\n"sv,
    // 54 CPL (224 bytes): 가나다라마바사아자차카파타하가나다라마바사아자차사타파
    "\xB0\xA1\xB3\xAA\xB4\xD9\xB6\xF3\xB8\xB6\xB9\xD9\xBB\xE7\xBE\xC6\xC0\xDA\xC2\xF7\xC4\xAB\xC6\xC4\xC5\xB8\xC7\xCF\xB0\xA1\xB3\xAA"
    "\xB4\xD9\xB6\xF3\xB8\xB6\xB9\xD9\xBB\xE7\xBE\xC6\xC0\xDA\xC2\xF7\xBB\xE7\xC5\xB8\xC6\xC4"
    "\r\n"
    "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVABCDEF\r\n"
    "123456789012345678901234567890123456789012345678901234\r\n"
    "======================================================\r\n"sv,
    // 64 CPL (264 bytes): 가나다라마바사아자차카파타하가나다라마바사아자차카파타하가나다라
    "\xB0\xA1\xB3\xAA\xB4\xD9\xB6\xF3\xB8\xB6\xB9\xD9\xBB\xE7\xBE\xC6\xC0\xDA\xC2\xF7\xC4\xAB\xC6\xC4\xC5\xB8\xC7\xCF\xB0\xA1\xB3\xAA"
    "\xB4\xD9\xB6\xF3\xB8\xB6\xB9\xD9\xBB\xE7\xBE\xC6\xC0\xDA\xC2\xF7\xC4\xAB\xC6\xC4\xC5\xB8\xC7\xCF\xB0\xA1\xB3\xAA\xB4\xD9\xB6\xF3"
    "\r\n"
    "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKL\r\n"
    "1234567890123456789012345678901234567890123456789012345678901234\r\n"
    "================================================================\r\n"sv,
    // 69 CPL (283 bytes): 가나다라마바사아자차카파타하가나다라마바사아자차카파타하가나다라마바
    "\xB0\xA1\xB3\xAA\xB4\xD9\xB6\xF3\xB8\xB6\xB9\xD9\xBB\xE7\xBE\xC6\xC0\xDA\xC2\xF7\xC4\xAB\xC6\xC4\xC5\xB8\xC7\xCF\xB0\xA1\xB3\xAA"
    "\xB4\xD9\xB6\xF3\xB8\xB6\xB9\xD9\xBB\xE7\xBE\xC6\xC0\xDA\xC2\xF7\xC4\xAB\xC6\xC4\xC5\xB8\xC7\xCF\xB0\xA1\xB3\xAA\xB4\xD9\xB6\xF3"
    "\xB8\xB6\xB9\xD9"
    "\r\n"
    "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQ\r\n"
    "123456789012345678901234567890123456789012345678901234567890123456789\r\n"
    "=====================================================================\r\n"sv,
    // 92 CPL (376 bytes): 가나다라마바사아자차카파타하가나다라마바사아자차카파타하가나다라마바사아자차카파타하가나다라
    "\xB0\xA1\xB3\xAA\xB4\xD9\xB6\xF3\xB8\xB6\xB9\xD9\xBB\xE7\xBE\xC6\xC0\xDA\xC2\xF7\xC4\xAB\xC6\xC4\xC5\xB8\xC7\xCF\xB0\xA1\xB3\xAA"
    "\xB4\xD9\xB6\xF3\xB8\xB6\xB9\xD9\xBB\xE7\xBE\xC6\xC0\xDA\xC2\xF7\xC4\xAB\xC6\xC4\xC5\xB8\xC7\xCF\xB0\xA1\xB3\xAA\xB4\xD9\xB6\xF3"
    "\xB8\xB6\xB9\xD9\xBB\xE7\xBE\xC6\xC0\xDA\xC2\xF7\xC4\xAB\xC6\xC4\xC5\xB8\xC7\xCF\xB0\xA1\xB3\xAA\xB4\xD9\xB6\xF3"
    "\r\n"
    "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMN\r\n"
    "12345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012\r\n"
    "============================================================================================\r\n"sv,
};

}  // namespace

// The index is the position in the CPL list, so 0 gives the 21 CPL block, 2 the 32 CPL block and
// 13 the 92 CPL block. The array order must follow the list's order, because nothing matches a
// block to the list by its CPL value. An empty result tells the caller there is no block, and the
// CPL change handler then leaves the text as it was.
std::optional<QByteArray> CplBlock::ForIndex(int cplIndex) {
  // Negative and too-large indexes are both refused here, so the array access below stays within
  // the fourteen entries.
  if (cplIndex < 0 || cplIndex >= kCount) return std::nullopt;
  // The cast to an unsigned size comes only after the range check, so just 0 .. 13 reach it. Each
  // view points at a string literal, which lives for the whole program, so the view is still valid
  // when it is copied below.
  const std::string_view block = kBlocks[static_cast<std::size_t>(cplIndex)];
  // The QByteArray takes its own copy of the bytes. Its size comes from the view, so it holds
  // exactly the block's byte count with no terminating zero counted, for example 136 bytes for
  // index 2.
  return QByteArray(block.data(), static_cast<qsizetype>(block.size()));
}
