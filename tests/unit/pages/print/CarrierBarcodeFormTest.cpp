// The carrier barcode form as a whole script: its page-mode copies, Shift-JIS rows with their
// pauses, the seven DataBar symbols and the MaxiCode.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "TestBytes.h"
#include "pages/print/CarrierBarcodeForm.h"

namespace {

using testbytes::Ascii;
using testbytes::B;
using testbytes::Bytes;
using testbytes::Cat;
using testbytes::Hex;

// Three 32-character lines, each ending in CR LF, make 3 × 34 = 102 bytes.
const Bytes kPageText = Ascii(
    "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF\r\n12345678901234567890123456789012\r\n================================\r\n");

// The script with each pause written as a step of its own.
struct Steps {
  // All steps are copied, pauses included. SendAt reports a non-fatal failure when the step is a
  // pause, and .at() throws if the index runs past the end.
  explicit Steps(const SendScript& script) : all(script.Steps()) {}
  const Bytes& SendAt(std::size_t i) const {
    EXPECT_EQ(all.at(i).kind, SendStep::Kind::Send) << "step " << i;
    return all.at(i).bytes;
  }
  std::vector<SendStep> all;
};

// Part A: 4 sends, 20 copies of 6, ESC S.
constexpr std::size_t kCopySends = 6;
// 4 + 20 × 6 + 1 = 125 is the index of the first step of part B.
constexpr std::size_t kPartB = 4 + 20 * kCopySends + 1;
// Part B: CR LF, ESC t FF, then 5 rows of 188 characters as one-byte sends, LF, LF, a pause.
constexpr std::size_t kRowSteps = 188 * 2 + 2 + 1;
// 125 + 2 + 5 × 379 = 2022 is the index where the DataBar part begins.
constexpr std::size_t kPartC = kPartB + 2 + 5 * kRowSteps;

TEST(CarrierBarcodeForm, PageModeCopies) {
  const Steps s(CarrierBarcodeForm::Script());
  EXPECT_EQ(s.SendAt(0), B({0x1B, 0x40}));
  EXPECT_EQ(s.SendAt(1), B({0x0D, 0x0A}));
  EXPECT_EQ(s.SendAt(2), B({0x1B, 0x4C}));
  EXPECT_EQ(s.SendAt(3), B({0x1B, 0x57, 0x00, 0x00, 0x00, 0x00, 0x40, 0x03, 0x78, 0x00}));
  for (int copy = 1; copy <= 20; ++copy) {
    // Copy n starts at 4 + (n − 1) × 6, so copy 20 starts at 118.
    const std::size_t at = 4 + static_cast<std::size_t>(copy - 1) * kCopySends;
    const std::vector<Bytes> expected = {B({0x18}),
                                         kPageText,
                                         Ascii("Repeat===============>>"),
                                         B({0x1B, 0x4F, 0x90, 0x01, 0x78, 0x00}),
                                         Ascii(std::to_string(copy) + "\r\n"),
                                         B({0x1B, 0x0C})};
    for (std::size_t i = 0; i < kCopySends; ++i) EXPECT_EQ(s.SendAt(at + i), expected[i]) << "copy " << copy;
  }
  // The fifth send of copy 20 is its number and CR LF, "20\r\n", at 118 + 4 = 122, which is kPartB
  // − 3.
  EXPECT_EQ(s.SendAt(kPartB - 3), B({0x32, 0x30, 0x0D, 0x0A}));
  EXPECT_EQ(s.SendAt(kPartB - 1), B({0x1B, 0x53}));
  EXPECT_EQ(kPageText.size(), 102u);
}

TEST(CarrierBarcodeForm, DoubleByteRowsWithTheirPauses) {
  const Steps s(CarrierBarcodeForm::Script());
  EXPECT_EQ(s.SendAt(kPartB), B({0x0D, 0x0A}));
  EXPECT_EQ(s.SendAt(kPartB + 1), B({0x1B, 0x74, 0xFF}));
  const uint8_t leads[] = {0x81, 0x82, 0x83, 0x88, 0x89};
  std::size_t oneByteSends = 0;
  for (std::size_t row = 0; row < 5; ++row) {
    const std::size_t at = kPartB + 2 + row * kRowSteps;
    Bytes sent;
    for (std::size_t i = 0; i < 188 * 2 + 2; ++i) {
      const Bytes& send = s.SendAt(at + i);
      ASSERT_EQ(send.size(), 1u) << "row " << row << " send " << i;
      sent.push_back(send[0]);
      ++oneByteSends;
    }
    Bytes expected;
    // Trail bytes 0x40..0xFC number 189, and skipping 0x7F leaves the 188 characters of a row.
    for (int trail = 0x40; trail <= 0xFC; ++trail)
      if (trail != 0x7F) expected.insert(expected.end(), {leads[row], static_cast<uint8_t>(trail)});
    expected.insert(expected.end(), {0x0A, 0x0A});
    EXPECT_EQ(sent, expected) << "row " << row;
    // The step right after each row's 378 one-byte sends is a 500 ms pause.
    EXPECT_EQ(s.all.at(at + 188 * 2 + 2), SendStep::Pause(500)) << "row " << row;
  }
  EXPECT_EQ(oneByteSends, 1890u);
  // The five row pauses add up to 5 × 500 = 2500 ms, counted on a freshly built script.
  EXPECT_EQ(CarrierBarcodeForm::Script().PauseMs(), 2500u);
}

struct DataBarCase {
  int type;
  const char* readable;
  Bytes command;
};

TEST(CarrierBarcodeForm, DataBarSymbols) {
  const Bytes number = Ascii("0001234567890");
  const Bytes elements = Ascii("[01]90012345678908[3103]012233");
  const DataBarCase cases[] = {
      {0, "Input data : 0001234567890\r\n", Cat({B({0x1D, 0x31, 0x00, 0x02}), number, B({0x00})})},
      {1, "Input data : 0001234567890\r\n\r\n", Cat({B({0x1D, 0x31, 0x01, 0x02}), number, B({0x00})})},
      {2, "Input data : 0001234567890\r\n\r\n", Cat({B({0x1D, 0x31, 0x02, 0x02}), number, B({0x00})})},
      {3, "Input data : 0001234567890\r\n\r\n", Cat({B({0x1D, 0x31, 0x03, 0x02}), number, B({0x00})})},
      {4, "Input data : 0001234567890\r\n\r\n", Cat({B({0x1D, 0x31, 0x04, 0x02}), number, B({0x00})})},
      {5, "Input data : [01]90012345678908[3103]012233\r\n\r\n",
       Cat({B({0x1D, 0x31, 0x05, 0x02}), elements, B({0x00})})},
      {6, "Input data : [01]90012345678908[3103]012233[15]991231\r\n\r\n",
       Cat({B({0x1D, 0x31, 0x06, 0x04}), elements, Ascii("[15]991231"), B({0x00})})},
  };
  // Each length is 4 command bytes, the data, and a trailing zero. The number gives 4 + 13 + 1 =
  // 18, the 30-character element string gives 35, and type 6 adds "[15]991231" for 45.
  const std::size_t lengths[] = {18, 18, 18, 18, 18, 35, 45};
  const Steps s(CarrierBarcodeForm::Script());
  EXPECT_EQ(s.SendAt(kPartC), B({0x1D, 0x68, 0x50}));
  EXPECT_EQ(s.SendAt(kPartC + 1), Ascii("\r\n"));
  for (const DataBarCase& c : cases) {
    // Type n occupies five steps, starting at kPartC + 2 + 5n.
    const std::size_t at = kPartC + 2 + static_cast<std::size_t>(c.type) * 5;
    EXPECT_EQ(s.SendAt(at), Ascii("GS1 Databar Type : " + std::to_string(c.type) + "\r\n"));
    // "GS1 Databar Type : " is 19 characters, plus one digit and CR LF, for 22 bytes.
    EXPECT_EQ(s.SendAt(at).size(), 22u);
    EXPECT_EQ(s.SendAt(at + 1), Ascii(c.readable));
    EXPECT_EQ(s.SendAt(at + 2), c.command) << Hex(s.SendAt(at + 2));
    EXPECT_EQ(s.SendAt(at + 2).size(), lengths[c.type]);
    EXPECT_EQ(s.SendAt(at + 3), B({0x0C}));
    EXPECT_EQ(s.SendAt(at + 4), Ascii("\r\n\r\n"));
  }
}

TEST(CarrierBarcodeForm, MaxiCodeEndsTheJob) {
  const Steps s(CarrierBarcodeForm::Script());
  // 2022 + 2 + 35 + 5 = 2064 steps, with the MaxiCode block filling the last five.
  ASSERT_EQ(s.all.size(), kPartC + 2 + 7 * 5 + 5);
  const std::size_t at = s.all.size() - 5;
  EXPECT_EQ(s.SendAt(at), Ascii("MAXICODE\r\n"));
  EXPECT_EQ(s.SendAt(at + 1), B({0x1D, 0x5A, 0x05}));
  const Bytes& command = s.SendAt(at + 2);
  // The first 7 bytes are a fixed prefix, leaving 14 data bytes, each an uppercase letter, a
  // digit, '-' or '.'.
  ASSERT_EQ(command.size(), 21u);
  EXPECT_EQ(Bytes(command.begin(), command.begin() + 7), B({0x1B, 0x5A, 0x04, 0x4D, 0x03, 0x0E, 0x00}));
  EXPECT_TRUE(std::all_of(command.begin() + 7, command.end(), [](uint8_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
  })) << Hex(command);
  EXPECT_EQ(s.SendAt(at + 3), B({0x0C}));
  EXPECT_EQ(s.SendAt(at + 4), Ascii("\r\n\r\n"));
}

}  // namespace
