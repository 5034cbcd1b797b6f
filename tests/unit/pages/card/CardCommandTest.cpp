// The card reader's seven framed commands byte for byte, with their check
// values and escapes, and the script each one is sent as.
#include <gtest/gtest.h>

#include "RecordingSendPath.h"
#include "pages/card/CardCommand.h"
#include "printer-bytes/Crc16.h"

namespace {

struct FrameRow {
  const char* name;
  CardOp op;
  ByteBlock payload;
  uint16_t check;
  ByteBlock sent;
  CardCheck judgedAs;
};

void PrintTo(const FrameRow& row, std::ostream* os) { *os << row.name; }

// clang-format off
const FrameRow kFrames[] = {
    {"SimActivation", CardOp::SimActivation, {0x33, 0x62, 0x00, 0x01, 0x03}, 0xD2A5,
     {0xC0, 0x33, 0x62, 0x00, 0x01, 0x03, 0xD2, 0xA5, 0xC0}, CardCheck::Sim},
    {"SimDeactivation", CardOp::SimDeactivation, {0x33, 0x63, 0x00}, 0x0027,
     {0xC0, 0x33, 0x63, 0x00, 0x00, 0x27, 0xC0}, CardCheck::Sim},
    {"Sam1Activation", CardOp::Sam1Activation, {0x33, 0x62, 0x01, 0x01, 0x03}, 0x12F4,
     {0xC0, 0x33, 0x62, 0x01, 0x01, 0x03, 0x12, 0xF4, 0xC0}, CardCheck::Sam1},
    // The check value's high byte C0 goes out escaped as DB DC: eight bytes.
    {"Sam1Deactivation", CardOp::Sam1Deactivation, {0x33, 0x63, 0x01}, 0xC0E6,
     {0xC0, 0x33, 0x63, 0x01, 0xDB, 0xDC, 0xE6, 0xC0}, CardCheck::Sam1},
    {"Sam2Activation", CardOp::Sam2Activation, {0x33, 0x62, 0x02, 0x01, 0x03}, 0x1204,
     {0xC0, 0x33, 0x62, 0x02, 0x01, 0x03, 0x12, 0x04, 0xC0}, CardCheck::Sam2},
    {"Sam2Deactivation", CardOp::Sam2Deactivation, {0x33, 0x63, 0x02}, 0xC1A6,
     {0xC0, 0x33, 0x63, 0x02, 0xC1, 0xA6, 0xC0}, CardCheck::Sam2},
    {"SlotCheck", CardOp::SlotCheck, {0x33, 0x65, 0x00}, 0xA024, {0xC0, 0x33, 0x65, 0x00, 0xA0, 0x24, 0xC0},
     CardCheck::Slot},
};
// clang-format on

class CardFrameTest : public ::testing::TestWithParam<FrameRow> {};

TEST_P(CardFrameTest, PayloadCheckValueAndBytesSent) {
  const FrameRow& row = GetParam();
  EXPECT_EQ(Hex(CardCommand::Payload(row.op)), Hex(row.payload));
  EXPECT_EQ(pb::Crc16Maxim(row.payload), row.check);
  EXPECT_EQ(Hex(CardCommand::Frame(row.op)), Hex(row.sent));
  EXPECT_EQ(CardCommand::CheckOf(row.op), row.judgedAs);
}

// Frame, a plain one-second pause, then the poll C0 AA C0.
TEST_P(CardFrameTest, SentAsFramePausePoll) {
  SendScript expected;
  expected.Send(GetParam().sent);
  expected.Pause(1000);
  expected.Send({0xC0, 0xAA, 0xC0});
  EXPECT_EQ(CardCommand::Script(GetParam().op), expected);
}

INSTANTIATE_TEST_SUITE_P(TheSevenCommands, CardFrameTest, ::testing::ValuesIn(kFrames),
                         [](const ::testing::TestParamInfo<FrameRow>& row) { return row.param.name; });

}  // namespace
