// The program against the stand-in printer: the dialog's real links on one
// side, the printer's decoder and replies on the other.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

#include "Pump.h"
#include "app/MySheet.h"
#include "app/QD47_TESTDlg.h"
#include "platform/IpAddressCtrl.h"
#include "resources/Resources.h"
#include "vp/VirtualPrinter.h"
#include "pages/fonts/Page6Resources.h"
#include "pages/misc/Page8Resources.h"
#include "pages/fonts/Page6JtFontSet.h"
#include "pages/misc/Page8Etc.h"

using namespace page6;
using namespace page8;

namespace {

using Bytes = std::vector<uint8_t>;

// Keeps only each token's raw bytes, so a whole decode compares against a list of expected
// commands in one EXPECT_EQ.
std::vector<Bytes> RawTokens(const vp::VirtualPrinter& printer) {
  std::vector<Bytes> raw;
  for (const vp::Token& token : printer.Tokens()) raw.push_back(token.raw);
  return raw;
}

class EndToEnd : public ::testing::Test {
 protected:
  // click() runs the button's handlers as a user's press would.
  void Click(CWnd& wnd, int id) { qobject_cast<QAbstractButton*>(wnd.GetDlgItem(id))->click(); }
  // Presets the dialog (controls and members) to the printer on loopback and opens the link.
  void OpenTcp(CQD47_TESTDlg& dlg, uint16_t port) {
    dlg.CheckDlgButton(IDC_RADIO_TCPIP, true);
    dlg.OnBnClickedTcpIp();
    dlg.m_dwIpAddress = 0x7F000001;
    dlg.m_nTcpPort = port;
    // Copies the preset members into the controls, so the controls and the members agree on the
    // address and port when Open is pressed.
    dlg.UpdateData(false);
    Click(dlg, IDC_BUTTON_OPEN);
    // The connect finishes later, so events are pumped until the status line reports success, for
    // at most 5 s; on failure the status shown is printed.
    ASSERT_TRUE(PumpUntil([&] { return dlg.GetDlgItemText(IDC_STATIC_STATUS) == "TCP/IP connection success"; }, 5000))
        << dlg.GetDlgItemText(IDC_STATIC_STATUS).toStdString();
  }
  vp::VirtualPrinter printer;
};

TEST_F(EndToEnd, FontSizeCommandOverTcpDecodesAsItsThreeCommands) {
  CQD47_TESTDlg dlg;
  dlg.Create();
  // Port 0 lets the system choose a free port, and ListenTcp returns the port it got.
  OpenTcp(dlg, printer.ListenTcp(0));
  Click(*dlg.Sheet()->Page<CPage6JtFontSet>(6), IDC_BUTTON_SET_FONT_SIZE_TABLE);
  // 13 bytes are the 7 + 3 + 3 of the three expected commands; the 100 ms pump after them lets any
  // extra bytes arrive, so that a stray fourth token would show.
  ASSERT_TRUE(printer.WaitForBytes(13, std::chrono::milliseconds(3000)));
  PumpFor(100);
  const std::vector<Bytes> expected = {{0x1B, 0x1C, 0x2B, 0x01, 0x00, 0x06, 0x00}, {0x1B, 0x21, 0x00}, {0x1B, 0x74, 0x00}};
  EXPECT_EQ(RawTokens(printer), expected);
  for (const vp::Token& token : printer.Tokens()) EXPECT_TRUE(token.ok) << token.problem;
}

TEST_F(EndToEnd, DeviceAddressRequestOverTcpFillsPage8) {
  CQD47_TESTDlg dlg(true);
  dlg.Create();
  OpenTcp(dlg, printer.ListenTcp(0));
  Click(*dlg.Sheet()->Page<CPage8Etc>(8), IDC_BUTTON_BDA_CHECK);
  // The reply arrives after the click returns, so the edit that page 8 fills is polled for up to 3
  // s.
  EXPECT_TRUE(PumpUntil([&] { return dlg.Sheet()->Page<CPage8Etc>(8)->GetDlgItemText(IDC_EDIT_BDA) == "0019A5C0FFEE"; }, 3000));
  EXPECT_EQ(dlg.m_strMsg, QString::fromUtf8("Get BDA 성공"));
}

TEST_F(EndToEnd, SerialIdRequestOverThePrintersPseudoTerminal) {
  CQD47_TESTDlg dlg(true);
  dlg.Create();
  // The printer's pseudo-terminal is offered to the dialog as a serial port, so Open uses the
  // serial link.
  dlg.AddSerialPort(QString::fromStdString(printer.OpenPty()));
  Click(dlg, IDC_BUTTON_OPEN);
  // Unlike the TCP/IP connect, the serial open is checked at once, with no pumping.
  ASSERT_EQ(dlg.GetDlgItemText(IDC_STATIC_STATUS), "Success");
  Click(*dlg.Sheet()->Page<CPage8Etc>(8), IDC_BUTTON_ID_CHECK);
  EXPECT_TRUE(PumpUntil([&] { return dlg.Sheet()->Page<CPage8Etc>(8)->m_strSerialId == "QD4700012345"; }, 3000));
}

// Reads lines from a running process's stdout until one matches, within timeoutMs.
QString WaitForLine(QProcess& process, const QRegularExpression& pattern, int timeoutMs, QString* all = nullptr) {
  // Output gathers across passes because a line may come in pieces; each pass waits at most 10 ms
  // for more.
  QString seen;
  const bool found = PumpUntil(
      [&] {
        process.waitForReadyRead(10);
        seen += QString::fromUtf8(process.readAllStandardOutput());
        return pattern.match(seen).hasMatch();
      },
      timeoutMs);
  if (all) *all = seen;
  // Returns the first capture group, or an empty string on timeout; `all` gets everything read,
  // for failure messages.
  return found ? pattern.match(seen).captured(1) : QString();
}

TEST(EndToEndPrograms, HeadlessRunDeliversThePageCommandToThePrinterProgram) {
  const QString bin = QCoreApplication::applicationDirPath();
  QProcess printer;
  // With port 0 the printer program chooses a port and prints it, and the pattern below reads it
  // back.
  printer.start(bin + "/qd47-virtual-printer", {"--port", "0", "--no-serial"});
  ASSERT_TRUE(printer.waitForStarted(5000));
  const QString port = WaitForLine(printer, QRegularExpression("listening on 127\\.0\\.0\\.1:(\\d+)"), 5000);
  ASSERT_FALSE(port.isEmpty());

  QProcess program;
  // A scripted run: open the link, the key F2, a wait of 300, then dump, whose JSON on stdout is
  // parsed below.
  program.start(bin + "/qd47-test", {"--headless", "--tcp", "127.0.0.1:" + port, "open", "key", "F2", "wait", "300", "dump"});
  ASSERT_TRUE(program.waitForFinished(20000));
  EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
  const QJsonObject dump = QJsonDocument::fromJson(program.readAllStandardOutput().trimmed()).object();
  EXPECT_EQ(dump["status"].toString(), "TCP/IP connection success");

  QString printed;
  // Waits for the log of ESC t 0, the last of the three commands, then checks that the other two
  // appear in the same output.
  EXPECT_FALSE(WaitForLine(printer, QRegularExpression("(ESC t 0)"), 5000, &printed).isEmpty()) << printed.toStdString();
  EXPECT_TRUE(printed.contains("1B 1C 2B 01 00 06 00")) << printed.toStdString();
  EXPECT_TRUE(printed.contains("1B 21 00")) << printed.toStdString();
  // terminate() sends SIGTERM; NormalExit means the printer program handled the signal and exited
  // by itself.
  printer.terminate();
  EXPECT_TRUE(printer.waitForFinished(5000));
  EXPECT_EQ(printer.exitStatus(), QProcess::NormalExit);
}

}  // namespace
