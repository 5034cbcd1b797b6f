// What the stand-in printer draws: small fixed jobs rendered and compared with stored PNG
// files in render-expected/. Pictures without text (raster lines, barcodes without their
// text, QR codes, PCX images) must match dot for dot. Pictures with text depend on the
// installed FreeType and fonts (pinned by the Debian packages fonts-dejavu-core and
// fonts-nanum): they may differ in at most 0.5% of their dots by more than a third of the
// ink range. Run with VP_UPDATE_RENDERS=1 to write the stored files anew (then look at them).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "TestBytes.h"
#include "vp/Decoder.h"
#include "vp/Image.h"
#include "vp/JobWriter.h"
#include "vp/Renderer.h"

namespace vptest {
using namespace testbytes;
namespace {

constexpr double kTextTolerance = 0.005;  // share of dots that may differ
constexpr int kInkDifference = 85;        // a dot differs when its ink differs by more

std::string ExpectedFolder() {
  std::filesystem::path source(__FILE__);
  if (source.is_relative()) source = std::filesystem::path(VP_PROGRAM).parent_path().parent_path() / source;
  return (source.parent_path() / "render-expected").lexically_normal().string();
}

std::vector<vp::RenderedJob> Render(const Bytes& stream) {
  std::vector<vp::RenderedJob> jobs;
  vp::Renderer renderer([&jobs](vp::RenderedJob job) { jobs.push_back(std::move(job)); });
  vp::Decoder decoder;
  for (const vp::Token& t : decoder.Feed(stream)) renderer.Take(t);
  for (const vp::Token& t : decoder.Finish()) renderer.Take(t);
  renderer.EndJob();
  return jobs;
}

Bytes QrFunction(std::initializer_list<int> fn_and_params) {
  const Bytes body = B(fn_and_params);
  return Cat({B({0x1D, 0x28, 0x6B, static_cast<int>(body.size() + 1), 0x00, 0x31}), body});
}

Bytes PatternLine(uint8_t a, uint8_t b) {
  Bytes line;
  for (int i = 0; i < 5; ++i) line = Cat({line, B({0x8E}), Repeat(B({a, b}), 7)});
  return Cat({B({0x1B, 0x58, 0x33, 0x48, 0x01}), line, B({0x82, a, b, 0x1B, 0x58, 0x32, 0x01})});
}

struct RenderCase {
  const char* name;
  Bytes stream;
  bool exact;
};

void PrintTo(const RenderCase& c, std::ostream* os) { *os << c.name; }

const RenderCase kCases[] = {
    {"Cp437TextInTwoSizes",
     Cat({B({0x1B, 0x40, 0x1B, 0x74, 0x00}), Ascii("CP437: \x80\x81\x82\xE1 ABC abc\n"), B({0x1D, 0x21, 0x11}),
          Ascii("Big \x9C\xAB\n"), B({0x1D, 0x21, 0x00})}),
     false},
    {"BoldAndUnderlinedText",
     Cat({B({0x1B, 0x40, 0x1B, 0x45, 0x01}), Ascii("Bold"), B({0x1B, 0x45, 0x00, 0x1B, 0x2D, 0x01}), Ascii(" under"),
          B({0x1B, 0x2D, 0x00}), Ascii(" plain\n"), B({0x1B, 0x2D, 0x02}), Ascii("Two-dot underline\n")}),
     false},
    {"RasterBlock",
     Cat({PatternLine(0x7F, 0x00), PatternLine(0x49, 0x00), PatternLine(0x49, 0x00), PatternLine(0x3E, 0x00),
          PatternLine(0x00, 0x7F), PatternLine(0x00, 0x49), PatternLine(0x00, 0x3E),
          B({0x1B, 0x58, 0x33, 0x48, 0x01, 0xCF, 0xFF, 0xCF, 0xFF, 0xCF, 0xFF, 0xCF, 0xFF, 0xCC, 0xFF, 0x1B, 0x58, 0x32,
             0x0C})}),
     true},
    {"Code128Barcode",
     Cat({B({0x1B, 0x40, 0x1D, 0x77, 0x02, 0x1D, 0x68, 0x44, 0x1D, 0x48, 0x00, 0x1D, 0x6B, 0x49, 0x0C}),
          Ascii("0019A5C0FFEE")}),
     true},
    {"QrCode",
     Cat({B({0x1B, 0x40, 0x1B, 0x61, 0x01}), QrFunction({0x41, 0x32, 0x00}), QrFunction({0x43, 0x04}),
          QrFunction({0x45, 0x31}), QrFunction({0x50, 0x30, 'Q', 'D', '4', '7'}), QrFunction({0x51, 0x30})}),
     true},
    {"PageModeForm",
     Cat({B({0x1B, 0x40, 0x1B, 0x4C, 0x1B, 0x57, 0x00, 0x00, 0x00, 0x00, 0x40, 0x02, 0xA0, 0x00, 0x18}),
          B({0x1B, 0x4F, 0x10, 0x00, 0x10, 0x00}), Ascii("NAME: QD47\r\n"), B({0x1B, 0x4F, 0x2C, 0x01, 0x60, 0x00}),
          Ascii("No. 1\r\n"), B({0x1B, 0x0C, 0x1B, 0x53})}),
     false},
    {"TextThenCut", Cat({B({0x1B, 0x40}), Ascii("before the cut\n"), B({0x1D, 0x56, 0x01})}), false},
};

// Dots that differ by more than kInkDifference.
std::size_t DifferentDots(const vp::Image& a, const vp::Image& b) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < a.ink.size(); ++i) n += std::abs(a.ink[i] - b.ink[i]) > kInkDifference ? 1 : 0;
  return n;
}

class RenderedJob : public testing::TestWithParam<RenderCase> {};

TEST_P(RenderedJob, MatchesItsStoredPicture) {
  const RenderCase& c = GetParam();
  const std::vector<vp::RenderedJob> jobs = Render(c.stream);
  ASSERT_EQ(jobs.size(), 1u);
  const std::string path = ExpectedFolder() + "/" + c.name + ".png";
  std::string error;
  if (std::getenv("VP_UPDATE_RENDERS") != nullptr) {
    ASSERT_TRUE(vp::WritePng(path, jobs[0].image, error)) << error;
  }
  vp::Image expected;
  ASSERT_TRUE(vp::ReadPng(path, expected, error)) << error;
  ASSERT_EQ(jobs[0].image.width, expected.width);
  ASSERT_EQ(jobs[0].image.height, expected.height);
  const std::size_t differ = DifferentDots(jobs[0].image, expected);
  if (c.exact) {
    EXPECT_EQ(jobs[0].image.ink, expected.ink);
  } else {
    EXPECT_LE(differ, static_cast<std::size_t>(kTextTolerance * expected.ink.size())) << differ << " dots differ";
  }
}

INSTANTIATE_TEST_SUITE_P(Jobs, RenderedJob, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<RenderCase>& i) { return i.param.name; });

// A one-bit PCX image, as the citation form sends its signature, lands dot for dot: a set bit
// is ink when the palette makes value 1 the darker one.
TEST(RenderPcx, OneBitImageLandsDotForDot) {
  constexpr int kWidth = 24, kHeight = 5, kBytesPerLine = 4;
  Bytes header(128, 0x00);
  const Bytes head = B({0x0A, 0x05, 0x01, 0x01, 0, 0, 0, 0, kWidth - 1, 0, kHeight - 1, 0, 72, 0, 72, 0});
  std::copy(head.begin(), head.end(), header.begin());
  header[16] = header[17] = header[18] = 0xFF;  // value 0: white
  header[65] = 1;
  header[66] = kBytesPerLine;
  const Bytes rows[kHeight] = {B({0xF0, 0x0F, 0xAA, 0x00}), B({0x80, 0x01, 0x55, 0x00}), B({0xFF, 0xFF, 0xFF, 0x00}),
                               B({0x00, 0x00, 0x01, 0x00}), B({0xC3, 0x3C, 0x81, 0x00})};
  Bytes data;
  for (const Bytes& row : rows) {
    for (uint8_t b : row) {
      if (b >= 0xC0) data.push_back(0xC1);  // values of C0 and above travel as a run of one
      data.push_back(b);
    }
  }
  const std::vector<vp::RenderedJob> jobs = Render(Cat({B({0x1B, 0x66, 0xFF}), header, data}));
  ASSERT_EQ(jobs.size(), 1u);
  const vp::Image& image = jobs[0].image;
  ASSERT_EQ(image.height, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < vp::Renderer::kPaperDots; ++x) {
      const bool bit = x < kWidth && (rows[y][x / 8] & (0x80 >> (x % 8))) != 0;
      ASSERT_EQ(image.At(x, y), bit ? 255 : 0) << "dot " << x << ", " << y;
    }
  }
}

TEST(RenderFiles, FileNameCarriesTheFirstLine) {
  EXPECT_EQ(vp::JobWriter::FileName(7, "tcp2", "       0  1B 40   ESC @   initialise the printer"),
            "0007-tcp2-0-1B-40-ESC-@-initialise-the-printer.png");
}

TEST(RenderFiles, PngWrittenIsReadBackTheSame) {
  vp::Image image(5, 3);
  image.ink = {0, 10, 20, 30, 255, 1, 2, 3, 4, 5, 200, 100, 50, 25, 0};
  const std::string path = testing::TempDir() + "vp-render-roundtrip.png";
  std::string error;
  ASSERT_TRUE(vp::WritePng(path, image, error)) << error;
  vp::Image back;
  ASSERT_TRUE(vp::ReadPng(path, back, error)) << error;
  EXPECT_EQ(back.width, 5);
  EXPECT_EQ(back.ink, image.ink);
}

}  // namespace
}  // namespace vptest
