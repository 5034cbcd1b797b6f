#include "pages/fonts/FontChart.h"

#include <array>
#include <cstdio>
#include <string_view>
#include <vector>

#include "send/SendRoutines.h"

namespace {

constexpr uint8_t kEsc = 0x1B;
constexpr uint8_t kLineFeed = 0x0A;
constexpr uint8_t kSpace = 0x20;
constexpr uint8_t kDoubleByteTable = 0xFF;
constexpr uint8_t kWideSpacingDots = 8;

// ---------------------------------------------------------------- code tables

constexpr int kCodeTableCells = 224;
// A line break falls before every cell k with (k + 1) a multiple of this.
constexpr int kCellsPerLine = 16;

enum class Cells { Spaced, Unspaced };

ByteBlock Initialise() { return {kEsc, 0x40}; }
ByteBlock SelectTable(uint8_t table) { return {kEsc, 0x74, table}; }
ByteBlock NormalPrintMode() { return {kEsc, 0x21, 0x00}; }
ByteBlock RightSpacing(uint8_t dots) { return {kEsc, kSpace, dots}; }

void SendTitle(SendScript& script, int table) {
  char line[40];
  const int length = std::snprintf(line, sizeof line, "*** Font Table : %d ***\r\n", table);
  script.Send(ByteBlock(line, line + length));
}

// The 224 cells of one table: codes 21h..FFh, then 00h as the code wraps.
void SendCodeTable(SendScript& script, Cells cells, int closingLineFeeds) {
  uint8_t code = 0x20;
  for (int cell = 1; cell <= kCodeTableCells; ++cell) {
    if ((cell + 1) % kCellsPerLine == 0) script.Send({kLineFeed});
    if (cells == Cells::Spaced) script.Send({kSpace});
    script.Send({++code});
  }
  for (int i = 0; i < closingLineFeeds; ++i) script.Send({kLineFeed});
}

// Title, table, normal print mode and the spaced cells: the common table form.
void SendSpacedTable(SendScript& script, uint8_t table) {
  SendTitle(script, table);
  script.Send(SelectTable(table));
  script.Send(NormalPrintMode());
  SendCodeTable(script, Cells::Spaced, 2);
}

// ---------------------------------------------------------------- double-byte charts

struct ByteRange {
  int first, last;  // inclusive
};

struct LeadRows {
  ByteRange leads;
  std::vector<ByteRange> trails;  // in order; each lead's row runs through all of them
};

struct DoubleByteLayout {
  std::vector<LeadRows> rows;
  int breakDivisor;     // 0: none; else LF before each trail byte that is a multiple of it
  uint32_t rowPauseMs;  // plain pause after each row; 0: none
};

const DoubleByteLayout& Layout(DoubleByteChart chart) {
  static const std::vector<ByteRange> kJisTrails = {{0x40, 0x7E}, {0x80, 0xFC}};
  static const std::array<DoubleByteLayout, 6> kLayouts = {{
      {{{{0x81, 0x9F}, kJisTrails}, {{0xE0, 0xEE}, kJisTrails}, {{0xFA, 0xFC}, kJisTrails}},
       0,
       FontChart::kJisRowPauseMs},               // Jis
      {{{{0xB0, 0xFD}, {{0xA1, 0xFE}}}}, 0, 0},  // Korean
      {{{{0x81, 0x81}, {{0x40, 0xFE}}}, {{0xC7, 0xC7}, {{0x40, 0xFE}}}, {{0xFE, 0xFE}, {{0x40, 0x4F}}}},
       9,
       0},                                       // Gb18030Part
      {{{{0x81, 0xFE}, {{0x40, 0xFE}}}}, 0, 0},  // Gb18030All
      {{{{0xA1, 0xF8}, {{0x40, 0xFE}}}}, 0, 0},  // Big5
      {{{{0xB0, 0xFE}, {{0xA0, 0xFE}}}}, 0, 0},  // Gb2312
  }};
  return kLayouts[static_cast<size_t>(chart)];
}

void SendRow(SendScript& script, const DoubleByteLayout& layout, uint8_t lead, const std::vector<ByteRange>& trails) {
  for (const ByteRange& range : trails) {
    for (int trail = range.first; trail <= range.last; ++trail) {
      if (layout.breakDivisor && trail % layout.breakDivisor == 0) script.Send({kLineFeed});
      script.Send({lead});
      script.Send({static_cast<uint8_t>(trail)});
    }
  }
  script.Send({kLineFeed});
  script.Send({kLineFeed});
  if (layout.rowPauseMs) script.Pause(layout.rowPauseMs);
}

// ---------------------------------------------------------------- TrueType samples

constexpr std::array<std::u16string_view, 3> kSampleLines = {u"1234567890", u"ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                                                             u"가나다라마바사아자차카타파하"};

struct TrueTypeFace {
  std::string_view fileName;
  size_t lineCount;  // the first lineCount sample lines
};

constexpr std::array<TrueTypeFace, 4> kFaces = {{
    {"FHYWULL.TTF", 3},  // UlleungdoL
    {"FHYWULM.TTF", 3},  // UlleungdoM
    {"FMKTTFL.ttf", 2},  // MorvekLight
    {"FMKTTFB.ttf", 2},  // MorvekBold
}};

// ESC g, the file name and its terminating 00, as one send.
ByteBlock SelectFontFile(std::string_view fileName) {
  ByteBlock bytes = {kEsc, 0x67};
  bytes.insert(bytes.end(), fileName.begin(), fileName.end());
  bytes.push_back(0x00);
  return bytes;
}

}  // namespace

SendScript FontChart::BasicFonts() {
  SendScript script;
  script.Send(Initialise());
  for (uint8_t table = 0; table <= 5; ++table) SendSpacedTable(script, table);
  script.Send({kLineFeed});
  script.Send({kLineFeed});
  return script;
}

SendScript FontChart::JtFonts() {
  SendScript script;
  script.Send(Initialise());
  for (uint8_t table = 0; table <= 24; ++table) SendSpacedTable(script, table);
  // Table 30 keeps the print mode as it is.
  SendTitle(script, 30);
  script.Send(SelectTable(30));
  SendCodeTable(script, Cells::Spaced, 2);
  for (uint8_t table = 40; table <= 43; ++table) {
    script.Send(RightSpacing(0));
    script.Send(SelectTable(table));
    SendTitle(script, table);
    script.Send(RightSpacing(kWideSpacingDots));
    SendCodeTable(script, Cells::Unspaced, 2);
  }
  script.Send(RightSpacing(0));
  SendTitle(script, 50);
  script.Send(RightSpacing(kWideSpacingDots));
  script.Send(SelectTable(50));
  SendCodeTable(script, Cells::Unspaced, 4);
  script.Send(RightSpacing(0));
  return script;
}

SendScript FontChart::DoubleByte(DoubleByteChart chart) {
  const DoubleByteLayout& layout = Layout(chart);
  SendScript script;
  script.Send(Initialise());
  script.Send(SelectTable(kDoubleByteTable));
  for (const LeadRows& rows : layout.rows)
    for (int lead = rows.leads.first; lead <= rows.leads.last; ++lead)
      SendRow(script, layout, static_cast<uint8_t>(lead), rows.trails);
  return script;
}

SendScript FontChart::TrueTypeSample(TrueTypeFont font) {
  const TrueTypeFace& face = kFaces[static_cast<size_t>(font)];
  SendScript script;
  script.Send(SelectFontFile(face.fileName));
  for (size_t line = 0; line < face.lineCount; ++line)
    script.Append(TrueTypeTextScript(kSampleLines[line], kTrueTypeSize, kTrueTypeSize));
  return script;
}
