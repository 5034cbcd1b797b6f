// Reading replies: the dump line of a reply and the verdict on a card reply,
// including replies shorter than the bytes compared.
#include <gtest/gtest.h>

#include "pages/card/MsrReply.h"
#include "printer-bytes/ByteBlock.h"

namespace {

struct DumpRow {
  const char* name;
  ByteBlock reply;
  const char* dump;
};

void PrintTo(const DumpRow& row, std::ostream* os) { *os << row.name; }

const DumpRow kDumps[] = {
    {"Empty", {}, ""},
    {"ReadFailure", {0x1B, 0x4D, 0x31, 0x0D, 0x0A}, " 1B 4D 31 0D 0A"},
    {"SixteenBytesEndInALineBreak",
     {0x02, 0x43, 0x25, 0x42, 0x34, 0x31, 0x31, 0x31, 0x31, 0x31, 0x31, 0x31, 0x31, 0x31, 0x31, 0xAB},
     " 02 43 25 42 34 31 31 31 31 31 31 31 31 31 31 AB\r\n"},
    {"TrackDataOverTwoLines",
     {0x02, 0x44, 0x3B, 0x34, 0x31, 0x31, 0x31, 0x31, 0x31, 0x31,
      0x31, 0x31, 0x31, 0x31, 0x31, 0x31, 0x3D, 0x33, 0x3F, 0x0D},
     " 02 44 3B 34 31 31 31 31 31 31 31 31 31 31 31 31\r\n 3D 33 3F 0D"},
};

class MsrDumpTest : public ::testing::TestWithParam<DumpRow> {};

TEST_P(MsrDumpTest, BlankAndTwoUpperCaseDigitsABreakEverySixteen) {
  const DumpRow& row = GetParam();
  EXPECT_EQ(MsrReply::Dump(row.reply.data(), static_cast<int>(row.reply.size())).toStdString(), row.dump);
}

INSTANTIATE_TEST_SUITE_P(Replies, MsrDumpTest, ::testing::ValuesIn(kDumps),
                         [](const ::testing::TestParamInfo<DumpRow>& row) { return row.param.name; });

struct VerdictRow {
  const char* name;
  CardCheck check;
  ByteBlock reply;
  bool good;
  int length = -1;  // bytes given as the reply's length; -1: all of them
};

void PrintTo(const VerdictRow& row, std::ostream* os) { *os << row.name; }

const VerdictRow kVerdicts[] = {
    {"SlotCardPresent", CardCheck::Slot, {0xC0, 0xAA, 0xC0, 0xC0, 0xCC, 0x81, 0x00, 0x01, 0x47, 0x51, 0xC0}, true},
    // The eighth byte must be 01.
    {"SlotNoCard", CardCheck::Slot, {0xC0, 0xAA, 0xC0, 0xC0, 0xCC, 0x81, 0x00, 0x00, 0x87, 0x90, 0xC0}, false},
    {"SlotErrorStatus", CardCheck::Slot, {0xC0, 0xAA, 0xC0, 0xC0, 0xEE, 0x6A, 0x82, 0x0B, 0x31, 0xC0}, false},
    // Anything after C0 AA C0 C0 CC is good for an activation.
    {"SimDone", CardCheck::Sim, {0xC0, 0xAA, 0xC0, 0xC0, 0xCC, 0x90, 0x00, 0xDB, 0xDC, 0x53, 0xC0}, true},
    {"SimAnythingAfterCc", CardCheck::Sim, {0xC0, 0xAA, 0xC0, 0xC0, 0xCC, 0x12, 0x34, 0xC0}, true},
    {"SimNoCard", CardCheck::Sim, {0xC0, 0xAA, 0xC0, 0xC0, 0xEE, 0x6A, 0x82, 0x0B, 0x31, 0xC0}, false},
    {"Sam1Done", CardCheck::Sam1, {0xC0, 0xAA, 0xC0, 0xC0, 0xCC, 0x90, 0x00, 0xDB, 0xDC, 0x53, 0xC0}, true},
    {"Sam2BadEcho", CardCheck::Sam2, {0xC0, 0x55, 0xC0, 0xC0, 0xCC, 0x90, 0x00, 0xDB, 0xDC, 0x53, 0xC0}, false},
    // Short replies are compared against zeros past their end.
    {"SimShortReply", CardCheck::Sim, {0xC0, 0xAA, 0xC0, 0xC0}, false},
    {"SlotShortOfTheCardByte", CardCheck::Slot, {0xC0, 0xAA, 0xC0, 0xC0, 0xCC, 0x81, 0x00}, false},
    {"SimEmpty", CardCheck::Sim, {}, false},
    // Only the given length counts, whatever lies behind it.
    {"BytesPastTheLengthCountAsZero", CardCheck::Slot, {0xC0, 0xAA, 0xC0, 0xC0, 0xCC, 0x81, 0x00, 0x01}, false, 7},
};

class MsrVerdictTest : public ::testing::TestWithParam<VerdictRow> {};

TEST_P(MsrVerdictTest, JudgedByTheFirstBytes) {
  const VerdictRow& row = GetParam();
  const int length = row.length < 0 ? static_cast<int>(row.reply.size()) : row.length;
  EXPECT_EQ(MsrReply::IsGood(row.check, row.reply.data(), length), row.good);
}

INSTANTIATE_TEST_SUITE_P(Replies, MsrVerdictTest, ::testing::ValuesIn(kVerdicts),
                         [](const ::testing::TestParamInfo<VerdictRow>& row) { return row.param.name; });

}  // namespace
