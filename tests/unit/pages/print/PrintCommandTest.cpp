// The print page's builders: the CPL test texts, the framed copies with their
// refusals, the repeat and cut choices and the JIS font test.
#include <gtest/gtest.h>

#include <QString>

#include "RecordingSendPath.h"
#include "TestBytes.h"
#include "pages/print/CplBlock.h"
#include "pages/print/PrintCommand.h"

namespace {

using namespace testbytes;

// The same refusal text that the page test expects in its message box.
const char* const kTooMuchData = "한번에 보낼수 있는 데이터량을 초과했습니다. 반복횟수를 다시지정해 주세요!";

// The syllable cycle in CP949, two bytes each.
const Bytes kSyllables = B({0xB0, 0xA1, 0xB3, 0xAA, 0xB4, 0xD9, 0xB6, 0xF3, 0xB8, 0xB6, 0xB9, 0xD9, 0xBB,
                            0xE7, 0xBE, 0xC6, 0xC0, 0xDA, 0xC2, 0xF7, 0xC4, 0xAB, 0xC6, 0xC4, 0xC5, 0xB8,
                            0xC7, 0xCF});
// Syllables 7, 13 and 12 of the cycle, counting from 1. They end the 52 and 54 cpl Korean lines
// out of cycle order.
const Bytes kSa = B({0xBB, 0xE7}), kTa = B({0xC5, 0xB8}), kPa = B({0xC6, 0xC4});

// Syllable i is pair i % 14. For example, 16 syllables are all 14 and then the first two again, 32
// bytes.
Bytes Syllables(int count) {
  Bytes line;
  for (int i = 0; i < count; ++i) {
    const size_t at = static_cast<size_t>(i % 14) * 2;
    line.insert(line.end(), kSyllables.begin() + at, kSyllables.begin() + at + 2);
  }
  return line;
}

// Character i is letters[i % size], so the letters repeat as often as needed.
Bytes Cycle(const std::string& letters, int count) {
  Bytes line;
  for (int i = 0; i < count; ++i) line.push_back(static_cast<uint8_t>(letters[static_cast<size_t>(i) % letters.size()]));
  return line;
}

// Four lines, each ended by CR LF, so the size is 2 × syllables + 2 + 3 × (cpl + 2).
Bytes Block(const Bytes& korean, const Bytes& latin, int cpl) {
  const Bytes crlf = Ascii("\r\n");
  return Cat({korean, crlf, latin, crlf, Cycle("1234567890", cpl), crlf, Bytes(static_cast<size_t>(cpl), '='), crlf});
}

TEST(CplBlock, EveryBlockFollowsItsLineRule) {
  struct Case {
    int cpl;
    int syllables;
    int bytes;
  };
  // For 32 cpl: 16 syllables give 32 + 2, and three lines of 34 give 102, 136 in all. For 37 cpl,
  // odd widths round the syllable count down to 18, giving 38 + 117 = 155.
  const Case cases[CplBlock::kCount] = {{21, 10, 91},  {24, 12, 104}, {32, 16, 136}, {34, 17, 144}, {36, 18, 152},
                                        {37, 18, 155}, {42, 21, 176}, {44, 22, 184}, {48, 24, 200}, {52, 26, 216},
                                        {54, 27, 224}, {64, 32, 264}, {69, 34, 283}, {92, 46, 376}};
  const std::string latin = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (int index = 0; index < CplBlock::kCount; ++index) {
    const Case& c = cases[index];
    const std::optional<QByteArray> block = CplBlock::ForIndex(index);
    ASSERT_TRUE(block) << index;
    const Bytes bytes(block->begin(), block->end());
    EXPECT_EQ(bytes.size(), static_cast<size_t>(c.bytes)) << c.cpl << " cpl";
    Bytes expected;
    // The 52 and 54 cpl blocks do not follow the general rule. Their Korean line is 24 cycled
    // syllables plus extras, and their Latin line starts again at A after 48 letters.
    if (c.cpl == 52)
      expected = Block(Cat({Syllables(24), kSa, kTa}), Cat({Cycle(latin, 48), Ascii("ABCD")}), 52);
    else if (c.cpl == 54)
      expected = Block(Cat({Syllables(24), kSa, kTa, kPa}), Cat({Cycle(latin, 48), Ascii("ABCDEF")}), 54);
    else
      expected = Block(Syllables(c.syllables), Cycle(latin, c.cpl), c.cpl);
    // Comparing the hex strings makes a mismatch show readable bytes.
    EXPECT_EQ(Hex(bytes), Hex(expected)) << c.cpl << " cpl";
  }
}

TEST(CplBlock, OnlyTheListsIndexesHaveABlock) {
  // Only indexes 0 to kCount − 1 give a block; -1, kCount and 100 give none.
  for (int index : {-1, CplBlock::kCount, 100}) EXPECT_FALSE(CplBlock::ForIndex(index)) << index;
}

TEST(PrintCommand, RepeatListIndexesGiveTheirCopies) {
  const int copies[] = {1, 5, 7, 10, 15, 20, 25, 30, 40, 50, 100};
  // The second argument is the current count, which is returned unchanged when the index is
  // outside 0 to 10.
  for (int index = 0; index < 11; ++index) EXPECT_EQ(PrintCommand::RepeatCount(index, 3), copies[index]) << index;
  EXPECT_EQ(PrintCommand::RepeatCount(-1, 3), 3) << "no selection keeps the count";
  EXPECT_EQ(PrintCommand::RepeatCount(11, 7), 7);
}

// Three header bytes, four ASCII length digits, the escaped body, then C1. Escaping puts 7D before
// the byte XOR 20: 7D becomes 7D 5D, C1 becomes 7D E1, C0 becomes 7D E0.
Bytes Frame(const Bytes& digits, const Bytes& body) { return Cat({B({0xC0, 0x44, 0x31}), digits, body, B({0xC1})}); }

TEST(PrintCommand, ProtocolCopiesAreFramesEachFollowedByItsPause) {
  struct Case {
    const char* name;
    Bytes text;
    int copies;
    Bytes frame;  // one copy, all pieces joined
  };
  const Case cases[] = {
      {"TwoLetters", Ascii("AB"), 1, Frame(Ascii("0002"), Ascii("ABAB"))},
      // Every byte that would open, close or escape a frame travels escaped;
      // CE = 7D ^ C0 = BD and CO = C1 ^ 41 = 80 are sent as they are.
      {"FrameBytesInTheText", B({0x7D, 0xC1, 0xC0, 0x41}), 2,
       Frame(Ascii("0004"), B({0x7D, 0x5D, 0x7D, 0xE1, 0x7D, 0xE0, 0x41, 0xBD, 0x80}))},
      // A check byte equal to C0 is escaped as well.
      {"CheckByteEscaped", B({0xC0}), 1, Frame(Ascii("0001"), B({0x7D, 0xE0, 0x7D, 0xE0, 0x00}))},
      // 5000 'A' at even positions cancel out, 4999 at odd positions leave one.
      {"LongestText", Bytes(9999, 0x41), 1, Frame(Ascii("9999"), Cat({Bytes(9999, 0x41), B({0x00, 0x41})}))},
  };
  for (const Case& c : cases) {
    const ProtocolJob job = PrintCommand::Protocol(c.text, c.copies);
    EXPECT_TRUE(job.refusal.isEmpty()) << c.name;
    // One copy: the header, one piece per text byte, the two check bytes, the end.
    const std::vector<SendStep>& steps = job.script.Steps();
    // Escaping makes a send longer, not more numerous, so the step count depends only on the text
    // length.
    const size_t perCopy = 1 + c.text.size() + 3 + 1;
    ASSERT_EQ(steps.size(), perCopy * static_cast<size_t>(c.copies)) << c.name;
    for (int copy = 0; copy < c.copies; ++copy) {
      Bytes joined;
      const size_t first = perCopy * static_cast<size_t>(copy);
      // All steps of a copy except the last are sends, and they are joined to compare the whole
      // frame; the last step must be the pause.
      for (size_t i = first; i + 1 < first + perCopy; ++i) {
        ASSERT_EQ(steps[i].kind, SendStep::Kind::Send) << c.name;
        joined.insert(joined.end(), steps[i].bytes.begin(), steps[i].bytes.end());
      }
      EXPECT_EQ(Hex(joined), Hex(c.frame)) << c.name;
      EXPECT_EQ(steps[first + perCopy - 1], SendStep::Pause(100)) << c.name;
    }
  }
  // The pieces of the first case, exactly.
  const std::vector<SendEvent> twoLetters = ScriptEvents(PrintCommand::Protocol(Ascii("AB"), 1).script);
  const std::vector<SendEvent> expected = {
      {SendEvent::Kind::Send, B({0xC0, 0x44, 0x31, 0x30, 0x30, 0x30, 0x32}), 0},
      {SendEvent::Kind::Send, B({0x41}), 0},
      {SendEvent::Kind::Send, B({0x42}), 0},
      {SendEvent::Kind::Send, B({0x41}), 0},
      {SendEvent::Kind::Send, B({0x42}), 0},
      {SendEvent::Kind::Send, B({0xC1}), 0},
      {SendEvent::Kind::Sleep, {}, 100},
  };
  EXPECT_EQ(twoLetters, expected);
}

TEST(PrintCommand, ProtocolRefusesTextTheFrameCannotCarry) {
  // An empty text and any text of 10000 bytes or more are refused, whatever the copy count.
  for (const Bytes& text : {Bytes{}, Bytes(10000, 0x41), Bytes(20000, 0x41)}) {
    const ProtocolJob job = PrintCommand::Protocol(text, 5);
    EXPECT_EQ(job.refusal, QString::fromUtf8(kTooMuchData)) << text.size();
    // A refusal leaves the script with no steps at all, not a partial job.
    EXPECT_TRUE(job.script.Steps().empty()) << text.size();
  }
}

TEST(PrintCommand, CutCommands) {
  struct Case {
    CutChoice choice;
    int alternateCount;
    Bytes cut;
  };
  const Case cases[] = {
      {CutChoice::None, 0, {}},
      {CutChoice::None, 1, {}},
      {CutChoice::Full, 0, B({0x1D, 0x56, 0x00})},
      {CutChoice::Full, 1, B({0x1D, 0x56, 0x00})},
      {CutChoice::Partial, 1, B({0x1D, 0x56, 0x01})},
      {CutChoice::Alternate, 0, B({0x1D, 0x56, 0x01})},  // the first after start-up is partial
      {CutChoice::Alternate, 1, B({0x1D, 0x56, 0x00})},
  };
  // None always gives no bytes and Full ignores the count. Alternate gives partial at count 0 and
  // full at count 1; the page test continues this pattern for counts 2 to 4.
  for (const Case& c : cases)
    EXPECT_EQ(PrintCommand::Cut(c.choice, c.alternateCount), c.cut)
        << static_cast<int>(c.choice) << " after " << c.alternateCount;
}

TEST(PrintCommand, JisFontTestIsFourRowsOfSingleByteSendsWithPauses) {
  std::vector<SendEvent> expected = {{SendEvent::Kind::Send, Ascii("\r\n"), 0},
                                     {SendEvent::Kind::Send, Ascii("<< ZELT JIS font print test >>\r\n"), 0},
                                     {SendEvent::Kind::Send, B({0x1B, 0x74, 0xFF}), 0}};
  for (int lead : {0x81, 0x9F, 0xE0, 0xFC}) {
    int codes = 0;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail == 0x7F) continue;
      expected.push_back({SendEvent::Kind::Send, B({lead}), 0});
      expected.push_back({SendEvent::Kind::Send, B({trail}), 0});
      ++codes;
    }
    // 0x40 to 0xFC is 189 values; leaving out 0x7F gives 188.
    EXPECT_EQ(codes, 188);
    expected.push_back({SendEvent::Kind::Send, B({0x0A}), 0});
    expected.push_back({SendEvent::Kind::Send, B({0x0A}), 0});
    expected.push_back({SendEvent::Kind::Sleep, {}, 500});
  }
  // The header line is 30 characters plus CR LF.
  EXPECT_EQ(expected[1].bytes.size(), 32u);
  EXPECT_EQ(ScriptEvents(PrintCommand::ZeltJisFontTest()), expected);
}

}  // namespace
