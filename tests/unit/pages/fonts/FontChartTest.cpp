// The font chart builders: each chart as the whole script the printer gets,
// written here from the chart's shape (line lengths, row ranges), not from
// the builders' loops.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "RecordingSendPath.h"
#include "pages/fonts/FontChart.h"

namespace {

using testbytes::Ascii;
using testbytes::Bytes;
using testbytes::Hex;

constexpr uint8_t LF = 0x0A, SP = 0x20;

// "" when both scripts are equal, else where and how they first differ.
std::string FirstDifference(const SendScript& actual, const SendScript& expected) {
  const std::vector<SendEvent> a = ScriptEvents(actual), e = ScriptEvents(expected);
  auto show = [](const SendEvent& event) {
    return event.kind == SendEvent::Kind::Send ? "send " + Hex(event.bytes) : "pause " + std::to_string(event.ms);
  };
  for (size_t i = 0; i < std::min(a.size(), e.size()); ++i)
    if (!(a[i] == e[i])) return "step " + std::to_string(i) + ": " + show(a[i]) + ", expected " + show(e[i]);
  if (a.size() != e.size()) return std::to_string(a.size()) + " steps, expected " + std::to_string(e.size());
  return {};
}

// Cells of lines of the given lengths: consecutive single-byte codes from 21h
// (8 bits, so the 224th is 00h), LF between lines, SP before each code when spaced.
void CodeLines(SendScript& s, bool spaced, int closingLineFeeds) {
  std::vector<int> lengths = {14};
  lengths.insert(lengths.end(), 13, 16);
  lengths.push_back(2);
  int code = 0x21;
  for (size_t line = 0; line < lengths.size(); ++line) {
    if (line > 0) s.Send({LF});
    for (int cell = 0; cell < lengths[line]; ++cell) {
      if (spaced) s.Send({SP});
      s.Send({static_cast<uint8_t>(code++)});
    }
  }
  for (int i = 0; i < closingLineFeeds; ++i) s.Send({LF});
}

void Title(SendScript& s, int table) { s.Send(Ascii("*** Font Table : " + std::to_string(table) + " ***\r\n")); }

void PlainTable(SendScript& s, int table) {
  Title(s, table);
  s.Send({0x1B, 0x74, static_cast<uint8_t>(table)});
  s.Send({0x1B, 0x21, 0x00});
  CodeLines(s, true, 2);
}

TEST(FontChart, BasicFontsIsSixSpacedTablesBetweenInitialiseAndTwoLineFeeds) {
  SendScript e;
  e.Send({0x1B, 0x40});
  for (int table = 0; table <= 5; ++table) PlainTable(e, table);
  e.Send({LF});
  e.Send({LF});
  EXPECT_EQ(FirstDifference(FontChart::BasicFonts(), e), "");
}

TEST(FontChart, CodeTableBlockStartsAt21AndEndsWith00) {
  const SendScript chart = FontChart::BasicFonts();
  const std::vector<SendStep>& steps = chart.Steps();
  // initialise, title, ESC t 0, ESC ! 0, then SP 21 ...
  EXPECT_EQ(steps.at(4).bytes, Bytes{SP});
  EXPECT_EQ(steps.at(5).bytes, Bytes{0x21});
  // ... the first table's last cell SP 00, then LF LF, then the title of table 1.
  const size_t endOfFirst = 4 + 224 * 2 + 14;
  EXPECT_EQ(steps.at(endOfFirst - 2).bytes, Bytes{SP});
  EXPECT_EQ(steps.at(endOfFirst - 1).bytes, Bytes{0x00});
  EXPECT_EQ(steps.at(endOfFirst).bytes, Bytes{LF});
  EXPECT_EQ(steps.at(endOfFirst + 1).bytes, Bytes{LF});
  EXPECT_EQ(steps.at(endOfFirst + 2).bytes, Ascii("*** Font Table : 1 ***\r\n"));
}

TEST(FontChart, JtFontsOrdersTitlesAndSpacingAsEachTableGroupNeeds) {
  SendScript e;
  e.Send({0x1B, 0x40});
  for (int table = 0; table <= 24; ++table) PlainTable(e, table);
  Title(e, 30);  // no ESC ! for table 30
  e.Send({0x1B, 0x74, 30});
  CodeLines(e, true, 2);
  for (uint8_t table = 40; table <= 43; ++table) {
    e.Send({0x1B, SP, 0});
    e.Send({0x1B, 0x74, table});
    Title(e, table);  // after ESC t here
    e.Send({0x1B, SP, 8});
    CodeLines(e, false, 2);
  }
  e.Send({0x1B, SP, 0});
  Title(e, 50);  // before spacing and table here
  e.Send({0x1B, SP, 8});
  e.Send({0x1B, 0x74, 50});
  CodeLines(e, false, 4);
  e.Send({0x1B, SP, 0});
  const SendScript built = FontChart::JtFonts();
  EXPECT_EQ(FirstDifference(built, e), "");
  EXPECT_EQ(built.Steps().back().bytes, (Bytes{0x1B, SP, 0x00}));
}

// F6: in the rows of leads 81 and C7 a LF comes before every trail byte that
// is a multiple of 9, so their lines hold 8, twenty times 9, then 3
// characters; lead FE's row holds 8 and 8.
TEST(FontChart, Gb18030PartIsThreeRowsBrokenBeforeMultiplesOfNine) {
  auto row = [](SendScript& s, uint8_t lead, std::vector<int> lengths) {
    int trail = 0x40;
    for (size_t line = 0; line < lengths.size(); ++line) {
      if (line > 0) s.Send({LF});
      for (int i = 0; i < lengths[line]; ++i, ++trail) {
        s.Send({lead});
        s.Send({static_cast<uint8_t>(trail)});
      }
    }
    s.Send({LF});
    s.Send({LF});
  };
  std::vector<int> full = {8};
  full.insert(full.end(), 20, 9);
  full.push_back(3);
  SendScript e;
  e.Send({0x1B, 0x40});
  e.Send({0x1B, 0x74, 0xFF});
  row(e, 0x81, full);
  row(e, 0xC7, full);
  row(e, 0xFE, {8, 8});
  EXPECT_EQ(FirstDifference(FontChart::DoubleByte(DoubleByteChart::Gb18030Part), e), "");
}

// A double-byte chart read back into its rows.
struct Row {
  uint8_t lead = 0;
  Bytes trails;
  uint32_t pauseAfterMs = 0;
};

// Fails the test when the chart does not start with ESC @ ESC t 255, a row
// mixes leads, or a step fits no row. Line breaks inside a row are skipped.
std::vector<Row> ReadRows(const SendScript& chart) {
  const std::vector<SendStep>& steps = chart.Steps();
  std::vector<Row> rows;
  EXPECT_GE(steps.size(), 2u);
  if (steps.size() < 2) return rows;
  EXPECT_EQ(steps[0].bytes, (Bytes{0x1B, 0x40}));
  EXPECT_EQ(steps[1].bytes, (Bytes{0x1B, 0x74, 0xFF}));
  Row row;
  for (size_t i = 2; i < steps.size(); ++i) {
    const SendStep& step = steps[i];
    if (step.kind == SendStep::Kind::Pause) {
      EXPECT_FALSE(rows.empty()) << "a pause before any row";
      if (!rows.empty()) rows.back().pauseAfterMs += step.pauseMs;
      continue;
    }
    EXPECT_EQ(step.bytes.size(), 1u) << "step " << i;
    if (step.bytes.size() != 1) return rows;
    if (step.bytes[0] == LF) {
      if (i + 1 < steps.size() && steps[i + 1].bytes == Bytes{LF}) {
        rows.push_back(row);
        row = {};
        ++i;
      }
      continue;
    }
    if (row.trails.empty()) row.lead = step.bytes[0];
    EXPECT_EQ(step.bytes[0], row.lead) << "step " << i;
    EXPECT_LT(i + 1, steps.size());
    if (i + 1 >= steps.size()) return rows;
    row.trails.push_back(steps[++i].bytes.at(0));
  }
  EXPECT_TRUE(row.trails.empty()) << "the last row has no LF LF";
  return rows;
}

Bytes Span(std::initializer_list<std::pair<int, int>> ranges) {
  Bytes out;
  for (auto [first, last] : ranges)
    for (int b = first; b <= last; ++b) out.push_back(static_cast<uint8_t>(b));
  return out;
}

struct ChartCase {
  const char* name;
  DoubleByteChart chart;
  Bytes leads;
  Bytes trails;
  uint32_t rowPauseMs;
};
void PrintTo(const ChartCase& c, std::ostream* os) { *os << c.name; }

class DoubleByteRows : public ::testing::TestWithParam<ChartCase> {};

TEST_P(DoubleByteRows, EveryLeadRowHoldsEveryTrailInOrder) {
  const ChartCase& c = GetParam();
  const std::vector<Row> rows = ReadRows(FontChart::DoubleByte(c.chart));
  ASSERT_EQ(rows.size(), c.leads.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].lead, c.leads[i]) << "row " << i;
    EXPECT_EQ(rows[i].trails, c.trails) << "row " << i;
    EXPECT_EQ(rows[i].pauseAfterMs, c.rowPauseMs) << "row " << i;
  }
}

// F4: 49 rows (31 + 15 + 3 leads) of 188 characters, the trail bytes skipping
// 7F, 500 ms after each row. F6, F7 and F8 include trail 7F.
INSTANTIATE_TEST_SUITE_P(
    Charts, DoubleByteRows,
    ::testing::Values(ChartCase{"Jis", DoubleByteChart::Jis, Span({{0x81, 0x9F}, {0xE0, 0xEE}, {0xFA, 0xFC}}),
                                Span({{0x40, 0x7E}, {0x80, 0xFC}}), 500},
                      ChartCase{"Korean", DoubleByteChart::Korean, Span({{0xB0, 0xFD}}), Span({{0xA1, 0xFE}}), 0},
                      ChartCase{"Gb18030All", DoubleByteChart::Gb18030All, Span({{0x81, 0xFE}}), Span({{0x40, 0xFE}}),
                                0},
                      ChartCase{"Big5", DoubleByteChart::Big5, Span({{0xA1, 0xF8}}), Span({{0x40, 0xFE}}), 0},
                      ChartCase{"Gb2312", DoubleByteChart::Gb2312, Span({{0xB0, 0xFE}}), Span({{0xA0, 0xFE}}), 0}),
    [](const ::testing::TestParamInfo<ChartCase>& p) { return std::string(p.param.name); });

TEST(FontChart, JisChartHas49RowsOf188WithHalfASecondAfterEach) {
  const SendScript jis = FontChart::DoubleByte(DoubleByteChart::Jis);
  const std::vector<Row> rows = ReadRows(jis);
  ASSERT_EQ(rows.size(), 49u);
  for (const Row& row : rows) EXPECT_EQ(row.trails.size(), 188u);
  EXPECT_EQ(jis.PauseMs(), 49u * 500u);
  EXPECT_EQ(jis.Steps().back(), SendStep::Pause(500));
}

struct CountCase {
  const char* name;
  std::function<SendScript()> build;
  size_t sends;
  uint64_t pauseMs;
};
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class ChartSize : public ::testing::TestWithParam<CountCase> {};

TEST_P(ChartSize, SendsAndPauses) {
  const SendScript script = GetParam().build();
  EXPECT_EQ(script.SendCount(), GetParam().sends);
  EXPECT_EQ(script.PauseMs(), GetParam().pauseMs);
}

// Single-byte table: 224 cells + 14 line breaks + closing LFs, spaced doubles the cells.
// Double-byte chart: ESC @ and ESC t, then per row two sends a character and LF LF.
INSTANTIATE_TEST_SUITE_P(
    EveryChart, ChartSize,
    ::testing::Values(
        CountCase{"F2", [] { return FontChart::BasicFonts(); }, 1 + 6 * (3 + 464) + 2, 0},
        CountCase{"F3", [] { return FontChart::JtFonts(); },
                  1 + 25 * (3 + 464) + (2 + 464) + 4 * (4 + 240) + 1 + (3 + 242) + 1, 0},
        CountCase{"F4", [] { return FontChart::DoubleByte(DoubleByteChart::Jis); }, 2 + 49 * (188 * 2 + 2), 24500},
        CountCase{"F5", [] { return FontChart::DoubleByte(DoubleByteChart::Korean); }, 2 + 78 * (94 * 2 + 2), 0},
        CountCase{"F6", [] { return FontChart::DoubleByte(DoubleByteChart::Gb18030Part); },
                  2 + 2 * (191 * 2 + 21 + 2) + (16 * 2 + 1 + 2), 0},
        CountCase{"F7", [] { return FontChart::DoubleByte(DoubleByteChart::Gb18030All); }, 2 + 48384, 0},
        CountCase{"F8", [] { return FontChart::DoubleByte(DoubleByteChart::Big5); }, 2 + 88 * (191 * 2 + 2), 0},
        CountCase{"F9", [] { return FontChart::DoubleByte(DoubleByteChart::Gb2312); }, 2 + 79 * (95 * 2 + 2), 0}),
    [](const ::testing::TestParamInfo<CountCase>& p) { return std::string(p.param.name); });

TEST(FontChart, Gb18030AllIs126RowsOf191Characters) {
  const std::vector<Row> rows = ReadRows(FontChart::DoubleByte(DoubleByteChart::Gb18030All));
  ASSERT_EQ(rows.size(), 126u);
  for (const Row& row : rows) EXPECT_EQ(row.trails.size(), 191u);
}

// ---------------------------------------------------------------- TrueType samples

struct TrueTypeCase {
  const char* name;
  TrueTypeFont font;
  const char* fileName;
  size_t lines;
};
void PrintTo(const TrueTypeCase& c, std::ostream* os) { *os << c.name; }

class TrueTypeSamples : public ::testing::TestWithParam<TrueTypeCase> {};

TEST_P(TrueTypeSamples, SelectTheFileThenPrintTheSampleLines) {
  const TrueTypeCase& c = GetParam();
  const std::vector<Bytes> bodies = {
      Bytes{0x00, '1', 0x00, '2', 0x00, '3', 0x00, '4', 0x00, '5',
            0x00, '6', 0x00, '7', 0x00, '8', 0x00, '9', 0x00, '0'},
      [] {
        Bytes b;
        for (char letter = 'A'; letter <= 'Z'; ++letter) b.insert(b.end(), {0x00, static_cast<uint8_t>(letter)});
        return b;
      }(),
      // 가나다라마바사아자차카타파하 in UTF-16 big-endian.
      Bytes{0xAC, 0x00, 0xB0, 0x98, 0xB2, 0xE4, 0xB7, 0x7C, 0xB9, 0xC8, 0xBC, 0x14, 0xC0, 0xAC,
            0xC5, 0x44, 0xC7, 0x90, 0xCC, 0x28, 0xCE, 0x74, 0xD0, 0xC0, 0xD3, 0x0C, 0xD5, 0x58},
  };
  SendScript e;
  Bytes select = {0x1B, 0x67};
  select.insert(select.end(), c.fileName, c.fileName + std::strlen(c.fileName));
  select.push_back(0x00);
  ASSERT_EQ(select.size(), 14u);
  e.Send(select);
  for (size_t line = 0; line < c.lines; ++line) {
    e.Send({0x1B, 0x67, 0x55, 0x1E, 0x1E});
    e.Send(bodies[line]);
    e.Send({0x00, 0x00, 0x0A});
    e.Pause(100);
  }
  EXPECT_EQ(FirstDifference(FontChart::TrueTypeSample(c.font), e), "");
}

// L and M print three lines (the third in Korean), Light and Bold two.
INSTANTIATE_TEST_SUITE_P(Fonts, TrueTypeSamples,
                         ::testing::Values(TrueTypeCase{"L", TrueTypeFont::UlleungdoL, "FHYWULL.TTF", 3},
                                           TrueTypeCase{"M", TrueTypeFont::UlleungdoM, "FHYWULM.TTF", 3},
                                           TrueTypeCase{"Light", TrueTypeFont::MorvekLight, "FMKTTFL.ttf", 2},
                                           TrueTypeCase{"Bold", TrueTypeFont::MorvekBold, "FMKTTFB.ttf", 2}),
                         [](const ::testing::TestParamInfo<TrueTypeCase>& p) { return std::string(p.param.name); });

}  // namespace
