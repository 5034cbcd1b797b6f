// The font chart page through the real qd47-test binary, run headless,
// against the stand-in printer on 127.0.0.1: the Korean chart arrives whole
// and every byte of it decodes as something the printer knows.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <chrono>

#include "TestBytes.h"
#include "pages/fonts/FontChart.h"
#include "vp/VirtualPrinter.h"

namespace {

using testbytes::Bytes;

Bytes ScriptBytes(const SendScript& script) {
  Bytes all;
  for (const SendStep& step : script.Steps()) all.insert(all.end(), step.bytes.begin(), step.bytes.end());
  return all;
}

TEST(FontChartProgram, KoreanChartByF5DecodesWithNoUnknownByte) {
  vp::VirtualPrinter printer;
  const uint16_t port = printer.ListenTcp(0);
  ASSERT_NE(port, 0) << printer.LastError();

  QProcess program;
  program.start(QCoreApplication::applicationDirPath() + "/qd47-test",
                {"--headless", "--all-pages", "--tcp", QStringLiteral("127.0.0.1:%1").arg(port), "open", "page", "5",
                 "key", "F5"});
  ASSERT_TRUE(program.waitForFinished(60000));
  ASSERT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();

  const Bytes expected = ScriptBytes(FontChart::DoubleByte(DoubleByteChart::Korean));
  ASSERT_EQ(expected.size(), 2u + 3u + 78u * 190u);  // ESC @, ESC t 255, 78 rows of 94 pairs and LF LF
  ASSERT_TRUE(printer.WaitForBytes(expected.size(), std::chrono::milliseconds(10000)))
      << printer.Received().size() << " bytes arrived";
  EXPECT_TRUE(printer.Received() == expected) << "the chart arrives exactly, in order";

  size_t covered = 0, unknown = 0, bad = 0;
  for (const vp::Token& token : printer.Tokens()) {
    covered += token.raw.size();
    if (token.kind == vp::TokenKind::kUnknown) ++unknown;
    if (!token.ok) ++bad;
    EXPECT_TRUE(token.ok && token.kind != vp::TokenKind::kUnknown) << vp::FormatTokenLine(token);
  }
  EXPECT_EQ(covered, expected.size()) << "every byte is part of a decoded token";
  EXPECT_EQ(unknown, 0u);
  EXPECT_EQ(bad, 0u);
}

}  // namespace
