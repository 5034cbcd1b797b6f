// The print page through the real program (all pages, headless, over TCP) to
// the stand-in printer: every job arrives whole and decodes as known commands,
// text and frames, with no unknown byte and no failed check.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <map>

#include "pages/print/CplBlock.h"
#include "pages/print/PrintCommand.h"
#include "vp/VirtualPrinter.h"

namespace {

using Bytes = std::vector<uint8_t>;

// One parameter row: the name labels the instantiated test and picks the exact-bytes check, the
// steps are appended after "open", "page", "1", and only the listed mnemonics have their counts
// checked, so other tokens may appear any number of times.
struct JobCase {
  const char* name;
  QStringList steps;  // after "open" and "page 1"
  // Tokens the printer must have seen, by mnemonic, with their count.
  std::map<std::string, int> expected;
};

// Lets gtest show a failing row by its name instead of dumping the struct's bytes.
void PrintTo(const JobCase& c, std::ostream* os) { *os << c.name; }

const JobCase kJobs[] = {
    {"DefaultF2", {"key", "F2"}, {{"ESC W", 1}, {"CAN", 5}, {"ESC O", 5}, {"ESC FF", 5}, {"ESC S", 1}}},
    {"TextModeAlternatingCutAndJisRows",
     {"select", "1011", "1", "select", "1009", "0", "check", "1028", "check", "1027", "check", "1128", "key", "F2"},
     {{"GS P", 1}, {"GS V 1", 1}, {"ESC t 255", 1}}},
    {"ProtocolFramesOfTheKoreanText", {"check", "1010", "select", "1009", "2", "key", "F2"}, {{"frame D1", 7}}},
    {"MacroKoreanCheckAndLogos",
     {"key", "F3", "key", "F5", "key", "F7"},
     {{"ESC FS +", 1}, {"ESC ! 2", 1}, {"ESC f 0", 1}, {"ESC f 1", 1}}},
};

// Builds the exact stream the DefaultF2 row must produce: block 2 wrapped by PageMode with a count
// of 5, and the bytes of every step joined in order, so the timing between steps plays no part in
// the comparison.
Bytes DefaultF2Bytes() {
  const QByteArray block = *CplBlock::ForIndex(2);
  const SendScript job = PrintCommand::PageMode(Bytes(block.begin(), block.end()), 5);
  Bytes all;
  for (const SendStep& step : job.Steps())
    all.insert(all.end(), step.bytes.begin(), step.bytes.end());
  return all;
}

class PrintPagePrinterTest : public ::testing::TestWithParam<JobCase> {};

TEST_P(PrintPagePrinterTest, DecodesWithNoUnknownByteAndNoFailedCheck) {
  vp::VirtualPrinter printer;
  // Port 0 asks for any free port; a returned 0 means the printer could not listen.
  const uint16_t port = printer.ListenTcp(0);
  ASSERT_NE(port, 0);
  QProcess program;
  program.setProgram(QCoreApplication::applicationDirPath() + "/qd47-test");
  program.setArguments(QStringList{"--headless", "--all-pages", "--tcp", QStringLiteral("127.0.0.1:%1").arg(port),
                                   "open", "page", "1"} +
                       GetParam().steps + QStringList{"wait", "300"});
  program.start();
  // The program must finish on its own within 30 s; a hung job fails here instead of blocking the
  // suite.
  ASSERT_TRUE(program.waitForFinished(30000));
  ASSERT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString()
                                   << program.readAllStandardOutput().toStdString();
  printer.Stop();

  const Bytes received = printer.Received();
  ASSERT_FALSE(received.empty());
  // Only DefaultF2 has a reference stream; the other rows are judged by decoding alone.
  if (std::string(GetParam().name) == "DefaultF2") {
    EXPECT_EQ(received, DefaultF2Bytes());
  }
  // The raw lengths of all tokens must add up to the bytes received; for example, 40 received and
  // 38 covered means 2 bytes at the end matched no token.
  std::size_t covered = 0;
  std::map<std::string, int> seen;
  for (const vp::Token& token : printer.Tokens()) {
    EXPECT_NE(token.kind, vp::TokenKind::kUnknown) << vp::FormatTokenLine(token);
    EXPECT_TRUE(token.ok) << vp::FormatTokenLine(token);
    covered += token.raw.size();
    ++seen[token.mnemonic];
  }
  EXPECT_EQ(covered, received.size()) << "bytes left undecoded at the end";
  // seen[mnemonic] yields 0 for a mnemonic that never decoded, so a missing command fails with a
  // count of 0 and names itself.
  for (const auto& [mnemonic, count] : GetParam().expected) EXPECT_EQ(seen[mnemonic], count) << mnemonic;
}

// Row names become test names, so each one must be unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(Jobs, PrintPagePrinterTest, ::testing::ValuesIn(kJobs),
                         [](const ::testing::TestParamInfo<JobCase>& row) { return std::string(row.param.name); });

}  // namespace
