// The mode setting page's pure builders: the mode command plain and framed
// for a table of radio choices and for every combination, the threshold
// range, and the power-down codes of the list's items.
#include <gtest/gtest.h>

#include <climits>

#include "TestBytes.h"
#include "pages/mode/ModeCommand.h"
#include "pages/mode/Page4Resources.h"

namespace {

using testbytes::Ascii;
using testbytes::B;
using testbytes::Bytes;
using testbytes::Cat;
using testbytes::Hex;

struct ModeCase {
  const char* name;
  ModeChoice choice;
  const char* text;  // what follows ESC "r"
  uint8_t ce, co;    // the frame's check bytes
};

const ModeCase kModes[] = {
    {"Initial", {2, 3, 0, 0, 0}, "2,057600,8,N,1,0,0,0,1", 0x32, 0x2B},
    {"Mode4FastHighGapHoleAuto", {4, 4, 2, 2, 4}, "4,115200,8,N,1,2,2,4,1", 0x37, 0x2F},
    {"Mode0SlowMediumBackMedium2", {0, 0, 1, 3, 2}, "0,009600,8,N,1,1,3,2,1", 0x3E, 0x2E},
    {"Mode1HiddenHigh2UseHigh", {1, 1, 4, 1, 3}, "1,019200,8,N,1,4,1,3,1", 0x3F, 0x2D},
    {"Mode3HiddenHigh1NoUseMedium1", {3, 2, 3, 0, 1}, "3,038400,8,N,1,3,0,1,1", 0x3C, 0x2D},
    // No button checked in any group: every test fails and the last member counts.
    {"NothingChecked", {-1, -1, -1, -1, -1}, "4,115200,8,N,1,4,3,4,1", 0x37, 0x28},
};

class ModeCommandCases : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ModeCommandCases, PlainAndFramed) {
  const ModeCase& c = GetParam();
  const Bytes command = Cat({B({0x1B, 0x72}), Ascii(c.text)});
  ASSERT_EQ(command.size(), 24u);
  EXPECT_EQ(Hex(ModeCommand::Build(c.choice)), Hex(command));
  const Bytes frame = Cat({B({0xC0, 0x44, 0x30, 0x30, 0x30, 0x32, 0x34}), command, Bytes{c.ce, c.co, 0xC1}});
  EXPECT_EQ(Hex(ModeCommand::Framed(c.choice)), Hex(frame));
}

INSTANTIATE_TEST_SUITE_P(Choices, ModeCommandCases, ::testing::ValuesIn(kModes),
                         [](const ::testing::TestParamInfo<ModeCase>& row) { return row.param.name; });

TEST(ModeCommand, InitialFrameByteForByte) {
  EXPECT_EQ(Hex(ModeCommand::Framed(ModeChoice{})),
            "C0 44 30 30 30 32 34 1B 72 32 2C 30 35 37 36 30 30 2C 38 2C 4E 2C 31 2C 30 2C 30 2C 30 2C 31 32 2B C1");
}

// The frame is always the 24 bytes unchanged between header and checks: no
// check byte of any radio combination is a byte the frame would escape.
TEST(ModeCommand, EveryCombinationFramesWithoutEscapes) {
  int combinations = 0;
  for (int mode = 0; mode < ModeCommand::kModeCount; ++mode)
    for (int baud = 0; baud < ModeCommand::kBaudCount; ++baud)
      for (int density = 0; density < ModeCommand::kDensityCount; ++density)
        for (int mark = 0; mark < ModeCommand::kMarkCount; ++mark)
          for (int sensor = 0; sensor < ModeCommand::kSensorCount; ++sensor) {
            const ModeChoice choice{mode, baud, density, mark, sensor};
            const Bytes command = ModeCommand::Build(choice);
            const Bytes frame = ModeCommand::Framed(choice);
            ASSERT_EQ(command.size(), 24u);
            ASSERT_EQ(frame.size(), 34u) << Hex(frame);
            for (const uint8_t check : {frame[31], frame[32]})
              EXPECT_TRUE(check != 0xC0 && check != 0xC1 && check != 0x7D) << Hex(frame);
            EXPECT_EQ(Bytes(frame.begin() + 7, frame.begin() + 31), command);
            ++combinations;
          }
  EXPECT_EQ(combinations, 5 * 5 * 5 * 4 * 5);
}

struct ThresholdCase {
  const char* name;
  int32_t value;
  Bytes command;  // empty: refused
};

const char* const kRangeMessage = "Enter an integer between 0 and 65535.";

TEST(ModeCommand, ThresholdInRangeLowByteFirstOutsideRefused) {
  const ThresholdCase cases[] = {
      {"zero", 0, {0x1B, 0x50, 0x00, 0x00}},
      {"500", 500, {0x1B, 0x50, 0xF4, 0x01}},
      {"256", 256, {0x1B, 0x50, 0x00, 0x01}},
      {"65535", 65535, {0x1B, 0x50, 0xFF, 0xFF}},
      {"65536", 65536, {}},
      {"70000", 70000, {}},
      {"minus one", -1, {}},
      {"most negative", INT32_MIN, {}},
      {"largest", INT32_MAX, {}},
  };
  for (const ThresholdCase& c : cases) {
    const ThresholdResult result = ModeCommand::BlackMarkThreshold(c.value);
    EXPECT_EQ(Hex(result.command), Hex(c.command)) << c.name;
    EXPECT_EQ(result.refusal, c.command.empty() ? QString(kRangeMessage) : QString()) << c.name;
  }
}

// Each item of the power-down list sends its own place in the list.
TEST(ModeCommand, PowerDownCodeIsTheItemsIndex) {
  const QStringList expected = {"No USE",   "1min sleep", "2min sleep", "3min sleep", "4min sleep", "5min sleep",
                                "1min off", "2min off",   "3min off",   "4min off",   "5min off"};
  QStringList items;
  for (const ControlTemplate& row : page4::Page4Template().controls)
    if (row.id == page4::IDC_COMBO_POWER_DOWN) items = row.items;
  ASSERT_EQ(items, expected);
  ASSERT_EQ(items.size(), ModeCommand::kPowerDownCodes);
  for (int code = 0; code < items.size(); ++code)
    EXPECT_EQ(ModeCommand::PowerDown(code), (Bytes{0x1B, 0x00, 0x50, static_cast<uint8_t>(code)}))
        << items[code].toStdString();
  EXPECT_EQ(Hex(ModeCommand::PowerDown(items.indexOf("3min off"))), "1B 00 50 08");
  EXPECT_TRUE(ModeCommand::PowerDown(-1).empty());
  EXPECT_TRUE(ModeCommand::PowerDown(11).empty());
}

}  // namespace
