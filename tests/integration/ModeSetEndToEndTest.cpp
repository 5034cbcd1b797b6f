// The mode setting page against the stand-in printer: the mode command,
// plain and framed, arrives whole and passes the printer's frame checks
// (length digits and both check bytes), in process over TCP and between the
// two real programs.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>

#include "Pump.h"
#include "app/MySheet.h"
#include "app/QD47_TESTDlg.h"
#include "pages/mode/ModeCommand.h"
#include "pages/mode/Page4ModeSet.h"
#include "pages/mode/Page4Resources.h"
#include "resources/Resources.h"
#include "vp/VirtualPrinter.h"

using namespace page4;

namespace {

using Bytes = std::vector<uint8_t>;

// Clicking the widget runs the button's handler the way an operator's click would, so the page's
// own wiring is exercised too.
void Click(CWnd& wnd, int id) { qobject_cast<QAbstractButton*>(wnd.GetDlgItem(id))->click(); }

TEST(ModeSetEndToEnd, PlainAndFramedModeCommandsPassThePrintersChecks) {
  vp::VirtualPrinter printer;
  CQD47_TESTDlg dlg(true);
  dlg.Create();
  dlg.CheckDlgButton(IDC_RADIO_TCPIP, true);
  dlg.OnBnClickedTcpIp();
  dlg.m_dwIpAddress = 0x7F000001;
  // Port 0 lets the system pick a free port; ListenTcp returns the one chosen, which the dialog
  // then connects to on loopback.
  dlg.m_nTcpPort = printer.ListenTcp(0);
  dlg.UpdateData(false);
  Click(dlg, IDC_BUTTON_OPEN);
  ASSERT_TRUE(PumpUntil([&] { return dlg.GetDlgItemText(IDC_STATIC_STATUS) == "TCP/IP connection success"; }, 5000));

  CPage4ModeSet& page = *dlg.Sheet()->Page<CPage4ModeSet>(4);
  // The first click sends the mode command for the page's default choices (checked as tokens[0]);
  // the clicks that follow pick new options and turn the protocol frame on.
  Click(page, IDC_BUTTON_MODE_CHANGE);
  for (int id : {IDC_RADIO_MODE4, IDC_RADIO_BAUD_115200, IDC_RADIO_DENSITY_HIGH, IDC_RADIO_MARK_GAP_HOLE,
                 IDC_RADIO_SENSOR_AUTO, IDC_CHECK_USE_PROTOCOL})
    Click(page, id);
  Click(page, IDC_BUTTON_MODE_CHANGE);
  // 24 bytes of the plain command plus 34 of the framed one, whose payload is also 24 bytes.
  ASSERT_TRUE(printer.WaitForBytes(24 + 34, std::chrono::milliseconds(3000)));
  // A short extra pump lets any stray bytes arrive, so the exact count of two tokens also catches
  // anything sent beyond the two commands.
  PumpFor(100);

  const std::vector<vp::Token> tokens = printer.Tokens();
  ASSERT_EQ(tokens.size(), 2u);
  EXPECT_EQ(tokens[0].raw, ModeCommand::Build(ModeChoice{}));
  EXPECT_EQ(tokens[1].kind, vp::TokenKind::kProtocolFrame);
  EXPECT_EQ(tokens[1].mnemonic, "frame D0");
  EXPECT_EQ(tokens[1].payload, ModeCommand::Build(ModeChoice{4, 4, 2, 2, 4}));
  for (const vp::Token& token : tokens) EXPECT_TRUE(token.ok) << token.problem;
}

// Collects a running process's standard output until pattern matches or the time is up.
bool WaitForOutput(QProcess& process, const QRegularExpression& pattern, int timeoutMs, QString& seen) {
  return PumpUntil(
      [&] {
        // The 10 ms read wait paces the loop; text is appended, so `seen` keeps everything read by
        // earlier calls as well.
        process.waitForReadyRead(10);
        seen += QString::fromUtf8(process.readAllStandardOutput());
        return pattern.match(seen).hasMatch();
      },
      timeoutMs);
}

TEST(ModeSetEndToEnd, HeadlessProgramFramesTheModeCommandForThePrinterProgram) {
  const QString bin = QCoreApplication::applicationDirPath();
  QProcess printer;
  printer.start(bin + "/qd47-virtual-printer", {"--port", "0", "--no-serial"});
  ASSERT_TRUE(printer.waitForStarted(5000));
  QString printed;
  const QRegularExpression listening("listening on 127\\.0\\.0\\.1:(\\d+)");
  ASSERT_TRUE(WaitForOutput(printer, listening, 5000, printed)) << printed.toStdString();
  const QString port = listening.match(printed).captured(1);

  QProcess program;
  // The two F2 presses each send one framed mode command, which is why two "frame D0" lines are
  // expected.
  program.start(bin + "/qd47-test",
                {"--headless", "--all-pages", "--tcp", "127.0.0.1:" + port, "open", "page", "4", "check", "1223", "key",
                 "F2", "check", "1099", "check", "1123", "key", "F2", "wait", "300"});
  ASSERT_TRUE(program.waitForFinished(20000));
  EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();

  // The doubled backslashes match the printer's printed escape text for byte 0x1B. The first frame
  // was already collected in `printed` by then, so a plain contains check finds it.
  const QRegularExpression second("framed text, 24 bytes: \"\\\\x1Br4,057600,8,N,1,0,0,4,1\"");
  EXPECT_TRUE(WaitForOutput(printer, second, 5000, printed)) << printed.toStdString();
  EXPECT_TRUE(printed.contains("framed text, 24 bytes: \"\\x1Br2,057600,8,N,1,0,0,0,1\"")) << printed.toStdString();
  EXPECT_EQ(printed.count("frame D0"), 2) << printed.toStdString();
  EXPECT_FALSE(printed.contains("BAD")) << printed.toStdString();
  // The printer program's arguments give it no end, so it is stopped here.
  printer.terminate();
  EXPECT_TRUE(printer.waitForFinished(5000));
}

}  // namespace
