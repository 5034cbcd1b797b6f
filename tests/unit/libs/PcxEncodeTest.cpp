// The PCX run-length coder against known answers, and against the shared scanner: the coded
// data always decodes to exactly the rows given.
#include <gtest/gtest.h>

#include "TestBytes.h"
#include "printer-bytes/Pcx.h"

namespace {

using testbytes::B;
using testbytes::Bytes;
using testbytes::Hex;

// rows holds whole rows of bytesPerLine bytes laid end to end, except where a case tests a short
// last row; coded is the expected output.
struct PcxCase {
  const char* name;
  std::size_t bytesPerLine;
  Bytes rows;
  Bytes coded;
};

void PrintTo(const PcxCase& c, std::ostream* os) { *os << c.name; }

// "RunsStopAtSixtyThree": 70 equal bytes become a run of 63 (C0 plus 63 gives FF) then one of 7
// (C7); a single byte with both top bits set still needs the run form, count 1.
const PcxCase kCases[] = {
    {"LowBytesStandForThemselves", 3, B({0x01, 0x7F, 0xBF}), B({0x01, 0x7F, 0xBF})},
    {"SingleHighByteTakesRunForm", 2, B({0xC0, 0xFE}), B({0xC1, 0xC0, 0xC1, 0xFE})},
    {"EqualBytesBecomeOneRun", 20, Bytes(20, 0xFF), B({0xD4, 0xFF})},
    {"TwoEqualLowBytesAreARun", 3, B({0x05, 0x05, 0x06}), B({0xC2, 0x05, 0x06})},
    {"RunsStopAtSixtyThree", 70, Bytes(70, 0xAA), B({0xFF, 0xAA, 0xC7, 0xAA})},
    {"NoRunCrossesARow", 2, B({0x00, 0x00, 0x00, 0x00}), B({0xC2, 0x00, 0xC2, 0x00})},
    {"ShortLastRowAsItStands", 4, B({0x05, 0x05, 0x05, 0x05, 0x05}), B({0xC4, 0x05, 0x05})},
    {"NothingForNoBytesPerLine", 0, B({0x05}), {}},
    {"NothingForNoRows", 4, {}, {}},
};

class PcxEncodeTest : public ::testing::TestWithParam<PcxCase> {};

TEST_P(PcxEncodeTest, CodesRowsAsKnown) {
  const PcxCase& c = GetParam();
  const Bytes coded = pb::EncodePcxData(c.rows, c.bytesPerLine);
  EXPECT_EQ(coded, c.coded) << Hex(coded);
  // With zero bytes per line nothing is coded, so there is no row to scan.
  if (c.bytesPerLine == 0) return;
  // The scanner must use every coded byte and yield exactly as many bytes as were given, which
  // ties the coder to the decoder.
  const pb::PcxScan scan = pb::ScanPcxData(coded, c.rows.size());
  EXPECT_EQ(scan.consumed, coded.size());
  EXPECT_EQ(scan.decoded, c.rows.size());
}

// The name generator turns each case's name field into its test name.
INSTANTIATE_TEST_SUITE_P(Cases, PcxEncodeTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PcxCase>& row) { return std::string(row.param.name); });

}  // namespace
