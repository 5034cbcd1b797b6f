// The citation form's two PCX images, read by a decoder written here: the header of the form,
// rows coded one by one, and pictures that stay where they must.
#include <gtest/gtest.h>

#include "TestBytes.h"
#include "pages/print/CitationImages.h"
#include "pages/print/MonoBitmap.h"
#include "printer-bytes/Pcx.h"

namespace {

using testbytes::B;
using testbytes::Bytes;

uint16_t Le16(const Bytes& b, std::size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }

// A plain PCX reader: the header fields this form uses, and the rows decoded one at a time,
// noting any run that would reach past the end of its row.
struct ReadPcx {
  Bytes header;
  uint16_t xmax = 0, ymax = 0, bytesPerLine = 0;
  std::vector<Bytes> rows;
  bool runCrossesRow = false;
  std::size_t dataBytesUsed = 0;
};

ReadPcx Read(const Bytes& file) {
  ReadPcx pcx;
  pcx.header.assign(file.begin(), file.begin() + 128);
  pcx.xmax = Le16(file, 8);
  pcx.ymax = Le16(file, 10);
  pcx.bytesPerLine = Le16(file, 66);
  std::size_t at = 128;
  for (int y = 0; y <= pcx.ymax && at < file.size(); ++y) {
    Bytes row;
    while (row.size() < pcx.bytesPerLine && at < file.size()) {
      const uint8_t b = file[at++];
      if (b < 0xC0) {
        row.push_back(b);
        continue;
      }
      const std::size_t count = b & 0x3F;
      if (at >= file.size()) break;
      if (row.size() + count > pcx.bytesPerLine) pcx.runCrossesRow = true;
      row.insert(row.end(), count, file[at++]);
    }
    pcx.rows.push_back(row);
  }
  pcx.dataBytesUsed = at - 128;
  return pcx;
}

struct ImageCase {
  const char* name;
  Bytes file;
  MonoBitmap picture;
  uint16_t width, height, dpi, bytesPerLine;
  std::size_t dataBytes;
};

void PrintTo(const ImageCase& c, std::ostream* os) { *os << c.name; }

std::vector<ImageCase> Images() {
  return {{"Signature", CitationImages::SignatureFile(), CitationImages::SignaturePicture(), 160, 80, 72, 20, 965},
          {"Seal", CitationImages::SealFile(), CitationImages::SealPicture(), 80, 80, 96, 10, 1035}};
}

class CitationImageTest : public ::testing::TestWithParam<ImageCase> {};

TEST_P(CitationImageTest, HeaderOfTheForm) {
  const ImageCase& c = GetParam();
  ASSERT_EQ(c.file.size(), 128 + c.dataBytes);
  Bytes expected = B({0x0A, 0x05, 0x01, 0x01, 0, 0, 0, 0});
  for (uint16_t v : {static_cast<uint16_t>(c.width - 1), static_cast<uint16_t>(c.height - 1), c.dpi, c.dpi}) {
    expected.push_back(static_cast<uint8_t>(v & 0xFF));
    expected.push_back(static_cast<uint8_t>(v >> 8));
  }
  for (int grey = 0x0F; grey >= 0; --grey) expected.insert(expected.end(), 3, static_cast<uint8_t>(grey));
  const Bytes tail = B({0x00, 0x01, static_cast<int>(c.bytesPerLine), 0x00, 0x01, 0x00});
  expected.insert(expected.end(), tail.begin(), tail.end());
  expected.resize(128, 0x00);
  EXPECT_EQ(Bytes(c.file.begin(), c.file.begin() + 128), expected);

  const pb::PcxHeader header = pb::ReadPcxHeader(std::span<const uint8_t, 128>(c.file.data(), 128));
  EXPECT_EQ(pb::PcxHeaderProblem(header, 65536), "");
  EXPECT_EQ(header.Width(), c.width);
  EXPECT_EQ(header.Height(), c.height);
}

TEST_P(CitationImageTest, DecodesToItsRowsWithNoRunAcrossARow) {
  const ImageCase& c = GetParam();
  const ReadPcx pcx = Read(c.file);
  EXPECT_FALSE(pcx.runCrossesRow);
  EXPECT_EQ(pcx.dataBytesUsed, c.dataBytes);
  ASSERT_EQ(pcx.rows.size(), c.height);
  Bytes joined;
  for (const Bytes& row : pcx.rows) {
    EXPECT_EQ(row.size(), c.bytesPerLine);
    joined.insert(joined.end(), row.begin(), row.end());
  }
  EXPECT_EQ(joined, c.picture.Rows());
  // The shared scanner the stand-in printer uses agrees on where the data ends.
  const std::span<const uint8_t> data(c.file.data() + 128, c.file.size() - 128);
  const pb::PcxScan scan = pb::ScanPcxData(data, static_cast<std::size_t>(c.height) * c.bytesPerLine);
  EXPECT_TRUE(scan.complete);
  EXPECT_EQ(scan.consumed, data.size());
  EXPECT_EQ(scan.decoded, static_cast<std::size_t>(c.height) * c.bytesPerLine);
}

INSTANTIATE_TEST_SUITE_P(Images, CitationImageTest, ::testing::ValuesIn(Images()),
                         [](const ::testing::TestParamInfo<ImageCase>& row) { return std::string(row.param.name); });

int InkDots(const MonoBitmap& picture, int fromX, int toX) {
  int dots = 0;
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = fromX; x < toX; ++x) dots += picture.Ink(x, y);
  return dots;
}

// The signature stands at x 424 on a 576-dot line: its last 8 columns would fall past the
// line's end, so nothing of it is drawn there.
TEST(CitationImages, SignatureLeavesItsColumnsPastTheLineBlank) {
  const MonoBitmap signature = CitationImages::SignaturePicture();
  EXPECT_EQ(424 + CitationImages::kSignatureInkWidth, 576);
  EXPECT_EQ(InkDots(signature, CitationImages::kSignatureInkWidth, signature.Width()), 0);
  EXPECT_GT(InkDots(signature, 0, CitationImages::kSignatureInkWidth), 500);
  for (int y = 0; y < signature.Height(); ++y) EXPECT_EQ(signature.Rows()[static_cast<std::size_t>(y * 20 + 19)], 0xFF);
}

TEST(CitationImages, SealHasItsBorderAndStrokes) {
  const MonoBitmap seal = CitationImages::SealPicture();
  // Most of the heavy outer frame keeps its ink; the margin outside it stays paper.
  EXPECT_GT(InkDots(seal, 2, 6), 4 * 76 * 9 / 10);
  EXPECT_EQ(InkDots(seal, 0, 2) + InkDots(seal, 78, 80), 0);
  EXPECT_GT(InkDots(seal, 12, 68), 300);
}

}  // namespace
