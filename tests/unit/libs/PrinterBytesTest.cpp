// Known answers for the byte codecs that the program and the stand-in printer
// share: a fault here would hide in both, so each codec is pinned to values
// worked out independently of the code.
#include <gtest/gtest.h>

#include <string>

#include "TestBytes.h"
#include "printer-bytes/CardFrame.h"
#include "printer-bytes/CodePage.h"
#include "printer-bytes/Crc16.h"
#include "printer-bytes/Hex.h"
#include "printer-bytes/Pcx.h"
#include "printer-bytes/Raster.h"
#include "printer-bytes/Slip.h"

namespace {

using namespace testbytes;

TEST(Crc16Maxim, KnownAnswers) {
  struct Case {
    std::string input;
    uint16_t crc;
  };
  const Case cases[] = {
      {"123456789", 0x44C2},  // the published check value of CRC-16/MAXIM-DOW
      {"", 0xFFFF},           // nothing in: only the final XOR
      // Worked out with the MSB-first form of the same definition (input and output reflected).
      {"A", 0xCF3F},
      {"\xC0\xDB", 0xA4EF},
  };
  for (const Case& c : cases) EXPECT_EQ(pb::Crc16Maxim(Ascii(c.input)), c.crc) << c.input;
}

TEST(Slip, EscapesBothSpecialBytesAndRoundTrips) {
  const Bytes body = B({0x01, 0xC0, 0xDB, 0x02});
  const Bytes escaped = pb::SlipEscape(body);
  EXPECT_EQ(escaped, B({0x01, 0xDB, 0xDC, 0xDB, 0xDD, 0x02}));
  std::string problem;
  EXPECT_EQ(pb::SlipUnescape(escaped, problem), body);
  for (const Bytes& bad : {B({0xDB}), B({0xDB, 0x01})}) {
    problem.clear();
    EXPECT_FALSE(pb::SlipUnescape(bad, problem).has_value()) << Hex(bad);
    EXPECT_FALSE(problem.empty());
  }
}

TEST(CardFrame, DelimitsEscapesAndAppendsTheCheckHighByteFirst) {
  // "123456789" has the check value 44C2: no byte to escape.
  EXPECT_EQ(pb::CardFrame(Ascii("123456789")), Cat({B({0xC0}), Ascii("123456789"), B({0x44, 0xC2, 0xC0})}));
  // A payload byte C0 travels as DB DC inside the frame.
  const Bytes frame = pb::CardFrame(B({0xC0}));
  EXPECT_EQ(frame.front(), 0xC0);
  EXPECT_EQ(frame.back(), 0xC0);
  EXPECT_EQ(Bytes(frame.begin() + 1, frame.begin() + 3), B({0xDB, 0xDC}));
}

TEST(Raster, ExpandsLiteralsAndRunsAndScansExactly) {
  const Bytes line = B({0x82, 0x11, 0x22, 0xC3, 0xFF});  // two literals, then three FF
  EXPECT_EQ(pb::ExpandRasterLine(line), B({0x11, 0x22, 0xFF, 0xFF, 0xFF}));
  struct Case {
    Bytes data;
    std::size_t target;
    pb::RasterScan::End end;
    std::size_t consumed;
  };
  const Case cases[] = {
      {line, 5, pb::RasterScan::End::kComplete, 5},
      {line, 4, pb::RasterScan::End::kOverrun, 5},
      {B({0x82, 0x11}), 2, pb::RasterScan::End::kNeedMore, 0},
      {B({0x7F}), 1, pb::RasterScan::End::kBadControl, 0},
  };
  for (const Case& c : cases) {
    const pb::RasterScan scan = pb::ScanRasterLine(c.data, c.target);
    EXPECT_EQ(scan.end, c.end) << Hex(c.data);
    EXPECT_EQ(scan.consumed, c.consumed) << Hex(c.data);
  }
}

TEST(Pcx, ReadsTheHeaderAndCountsRuns) {
  Bytes header(pb::kPcxHeaderBytes, 0);
  header[0] = 0x0A;
  header[2] = 0x01;
  header[3] = 1;
  header[8] = 15;  // xmax: 16 dots wide
  header[10] = 1;  // ymax: 2 rows
  header[65] = 1;
  header[66] = 2;  // 2 bytes a row
  const pb::PcxHeader h = pb::ReadPcxHeader(std::span<const uint8_t, pb::kPcxHeaderBytes>(header.data(), 128));
  EXPECT_EQ(h.Width(), 16);
  EXPECT_EQ(h.Height(), 2);
  EXPECT_EQ(h.DataBytes(), 4u);
  EXPECT_EQ(pb::PcxHeaderProblem(h, 4), "");
  EXPECT_NE(pb::PcxHeaderProblem(h, 3), "");
  const pb::PcxScan scan = pb::ScanPcxData(B({0xC3, 0x00, 0x12}), 4);
  EXPECT_TRUE(scan.complete);
  EXPECT_EQ(scan.consumed, 3u);
}

TEST(HexBytes, FormatsAndCuts) {
  EXPECT_EQ(pb::HexBytes(B({0x1B, 0x40, 0x0A})), "1B 40 0A");
  EXPECT_EQ(pb::HexBytes(B({0x01, 0x02, 0x03}), 2), "01 02 ...");
  EXPECT_EQ(pb::HexBytes(Bytes{}), "");
}

TEST(CodePage, ConvertsAndReplacesWhatCannotBeDecoded) {
  const auto question = [](uint8_t) { return std::string("?"); };
  // 가 is B0 A1 in CP949 and EA B0 80 in UTF-8.
  EXPECT_EQ(pb::ConvertCodePage("\xB0\xA1", "UTF-8", "CP949", question), "\xEA\xB0\x80");
  EXPECT_EQ(pb::ConvertCodePage("A\xFF"
                                "B",
                                "UTF-8", "CP949", question),
            "A?B");
  EXPECT_EQ(pb::ConvertCodePage("A", "NO-SUCH-PAGE", "CP949", question), "");
}

}  // namespace
