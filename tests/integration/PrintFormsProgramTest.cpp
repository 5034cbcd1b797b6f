// The two real programs: qd47-test, run headless with every page, sends the print page's four
// forms by their function keys over TCP to qd47-virtual-printer, which decodes every byte with
// no unknown byte and no failed check (raster lengths, PCX headers and data, barcodes).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>

#include "Pump.h"

namespace {

constexpr int kStartTimeoutMs = 5000;
constexpr int kJobsTimeoutMs = 60000;  // the four jobs take about 6 s of pacing and pauses

// Counts the printer's lines whose mnemonic column holds `mnemonic`.
int Count(const QStringList& lines, const QString& mnemonic) {
  const QRegularExpression column(QStringLiteral("  %1 *  ").arg(QRegularExpression::escape(mnemonic)));
  int count = 0;
  for (const QString& line : lines) count += column.match(line).hasMatch();
  return count;
}

TEST(PrintFormsProgram, FunctionKeysSendFormsThePrinterDecodesWhole) {
  const QString bin = QCoreApplication::applicationDirPath();
  QProcess printer;
  printer.start(bin + "/qd47-virtual-printer", {"--port", "0", "--no-serial"});
  ASSERT_TRUE(printer.waitForStarted(kStartTimeoutMs));
  QString output;
  const QRegularExpression listening(QStringLiteral("listening on 127\\.0\\.0\\.1:(\\d+)"));
  ASSERT_TRUE(PumpUntil(
      [&] {
        printer.waitForReadyRead(10);
        output += QString::fromUtf8(printer.readAllStandardOutput());
        return listening.match(output).hasMatch();
      },
      kStartTimeoutMs));
  const QString port = listening.match(output).captured(1);

  QProcess program;
  program.start(bin + "/qd47-test", {"--headless", "--all-pages", "--tcp", "127.0.0.1:" + port, "open", "page", "1",
                                     "key", "F4", "key", "F6", "key", "F8", "key", "F9", "wait", "100"});
  ASSERT_TRUE(program.waitForFinished(kJobsTimeoutMs));
  EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();

  // The program's exit closes the connection, which ends the printer's last text run; the
  // Latin job's 340 raster lines come last but one.
  PumpUntil(
      [&] {
        printer.waitForReadyRead(10);
        output += QString::fromUtf8(printer.readAllStandardOutput());
        return Count(output.split('\n'), "ESC X 3") == 340 && output.endsWith('\n');
      },
      kStartTimeoutMs);
  printer.terminate();
  ASSERT_TRUE(printer.waitForFinished(kStartTimeoutMs));
  output += QString::fromUtf8(printer.readAllStandardOutput());

  const QStringList lines = output.split('\n', Qt::SkipEmptyParts);
  for (const QString& line : lines) {
    EXPECT_FALSE(line.contains(QLatin1String("BAD:"))) << line.toStdString();
    EXPECT_EQ(Count({line}, "unknown"), 0) << line.toStdString();
  }
  EXPECT_EQ(Count(lines, "ESC f 255"), 3);  // the citation's signature, seal, signature
  EXPECT_EQ(Count(lines, "ESC z ESC y"), 2);
  EXPECT_EQ(Count(lines, "GS 1"), 7);         // the carrier form's DataBar types 0 to 6
  EXPECT_EQ(Count(lines, "ESC Z"), 1);        // its MaxiCode
  EXPECT_EQ(Count(lines, "ESC NUL i 1"), 2);  // the Vietnam notice
  EXPECT_EQ(Count(lines, "ESC X 3"), 340);    // the Latin raster lines
}

}  // namespace
