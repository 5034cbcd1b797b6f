// The paper sensor and analogue sensor pages against the stand-in printer,
// through the dialog's real links (TCP on loopback and the printer's
// pseudo-terminal), its receive parser and its page posts; and through the
// qd47-test program itself.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <functional>

#include "Pump.h"
#include "VirtualClockScope.h"
#include "app/MySheet.h"
#include "app/QD47_TESTDlg.h"
#include "pages/sensor/Page2Resources.h"
#include "pages/sensor/Page2SeneorCheck.h"
#include "pages/sensor/Page7AdcSensorCheck.h"
#include "pages/sensor/Page7Resources.h"
#include "resources/Resources.h"
#include "vp/VirtualPrinter.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Bound on each wait for the printer's side: bytes to arrive, replies to be handled.
constexpr int kSettleTimeoutMs = 5000;

Bytes Query(char channel) { return {0x1B, 0x00, 0x3F, static_cast<uint8_t>(channel)}; }

// The program's dialog with one hook for the automatic test on the virtual
// clock: each wait first lets the link settle (what was sent has reached the
// printer and its replies have been handled), so that the test's windows of
// 500 ms hold the replies a printer on a real link would send within them.
class SettlingDialog : public CQD47_TESTDlg {
 public:
  using CQD47_TESTDlg::CQD47_TESTDlg;
  int WriteComm(const uint8_t* bytes, int length) override {
    sends.emplace_back(bytes, bytes + length);
    sent.insert(sent.end(), bytes, bytes + length);
    return CQD47_TESTDlg::WriteComm(bytes, length);
  }
  void WaitWithMessages(uint32_t ms) override {
    waits.push_back(ms);
    if (beforeWait) beforeWait();
    CQD47_TESTDlg::WaitWithMessages(ms);
  }
  using ISendPath::WriteComm;

  std::vector<Bytes> sends;
  Bytes sent;
  std::vector<uint32_t> waits;
  std::function<void()> beforeWait;
};

class SensorEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    dlg.Create();
    page2 = dlg.Sheet()->Page<CPage2SeneorCheck>(2);
    page7 = dlg.Sheet()->Page<CPage7AdcSensorCheck>(7);
    ASSERT_TRUE(page2 && page7);
    dlg.beforeWait = [this] { Settle(); };
  }
  void Click(CWnd& wnd, int id) { qobject_cast<QAbstractButton*>(wnd.GetDlgItem(id))->click(); }
  void OpenTcp() {
    const uint16_t port = printer.ListenTcp(0);
    dlg.CheckDlgButton(IDC_RADIO_TCPIP, true);
    dlg.OnBnClickedTcpIp();
    dlg.m_dwIpAddress = 0x7F000001;
    dlg.m_nTcpPort = port;
    dlg.UpdateData(false);
    Click(dlg, IDC_BUTTON_OPEN);
    ASSERT_TRUE(PumpUntil([&] { return dlg.GetDlgItemText(IDC_STATIC_STATUS) == "TCP/IP connection success"; },
                          kSettleTimeoutMs));
  }
  void OpenPty() {
    dlg.AddSerialPort(QString::fromStdString(printer.OpenPty()));
    Click(dlg, IDC_BUTTON_OPEN);
    ASSERT_EQ(dlg.GetDlgItemText(IDC_STATIC_STATUS), "Success");
  }
  void SetReadings(std::initializer_list<std::pair<int, uint16_t>> readings) {
    vp::PrinterConfig config = printer.Config();
    for (auto [channel, value] : readings) config.channel_readings[channel] = value;
    printer.SetConfig(config);
  }
  void SetSilent(bool silent) {
    vp::PrinterConfig config = printer.Config();
    config.silent = silent;
    printer.SetConfig(config);
  }
  int QueriesSent() const {
    int count = 0;
    for (const Bytes& send : dlg.sends) count += send.size() == 4 && send[2] == 0x3F;
    return count;
  }
  int RepliesHandled() const { return static_cast<int>(page7->GetDlgItemText(page7::IDC_EDIT_LOG).count("\r\n")); }
  bool Delivered() const { return printer.Received().size() == dlg.sent.size(); }
  // Everything sent has reached the printer and the page has handled a reply to every query.
  void Settle() {
    ASSERT_TRUE(
        PumpUntil([&] { return Delivered() && RepliesHandled() == QueriesSent() - silentQueries; }, kSettleTimeoutMs));
  }
  std::vector<QString> Row(int row) {
    return {page7->m_strCell.begin() + row * 6, page7->m_strCell.begin() + row * 6 + 6};
  }
  // The job's sends in order: paper sensing, then AN2, AN4, AN3, (cover sensor on,) AN5, five times.
  static std::vector<Bytes> AutoTestSends(bool model0) {
    std::vector<Bytes> sends;
    for (int pass = 0; pass < 5; ++pass) {
      for (const Bytes& b : {Bytes{0x1B, 0x7A, 0x1B, 0x79}, Query('2'), Query('4'), Query('3')}) sends.push_back(b);
      if (model0) sends.push_back({0x1B, 0x47, 0x01});
      sends.push_back(Query('5'));
    }
    return sends;
  }
  static std::vector<uint32_t> AutoTestWaits() {
    std::vector<uint32_t> waits;
    for (int pass = 0; pass < 5; ++pass)
      for (uint32_t ms : {2000u, 500u, 500u, 500u, 500u}) waits.push_back(ms);
    return waits;
  }

  VirtualClockScope clock;
  vp::VirtualPrinter printer;
  SettlingDialog dlg{true};
  CPage2SeneorCheck* page2 = nullptr;
  CPage7AdcSensorCheck* page7 = nullptr;
  int silentQueries = 0;  // queries the printer was told not to answer
};

TEST_F(SensorEndToEnd, AutoTestOverTcpFillsTheGrid) {
  SetReadings({{2, 100}, {4, 900}, {3, 500}, {5, 16}});
  OpenTcp();
  Click(*page7, page7::IDC_BUTTON_AUTO_TEST);
  EXPECT_EQ(dlg.sends, AutoTestSends(true));
  EXPECT_EQ(dlg.waits, AutoTestWaits());
  EXPECT_EQ(printer.Received(), dlg.sent);
  EXPECT_EQ(Row(0), (std::vector<QString>{"OK", "OK", "OK", "OK", "OK", "OK"}));
  EXPECT_EQ(Row(1), (std::vector<QString>{"NG", "NG", "NG", "NG", "NG", "NG"}));
  EXPECT_EQ(Row(2), (std::vector<QString>{"XX", "XX", "XX", "XX", "XX", "NG"}));
  EXPECT_EQ(Row(3), (std::vector<QString>{"OK", "OK", "OK", "OK", "OK", "OK"}));
  EXPECT_EQ(page7->m_strAverage, (std::array<QString, 4>{"100", "900", "500", "16"}));
  EXPECT_EQ(page7->GetDlgItemText(page7::IDC_STATIC_AVERAGE_FIRST + 1), "900");
  EXPECT_EQ(RepliesHandled(), 20);
  EXPECT_EQ(page7->m_nStep, 21);
}

TEST_F(SensorEndToEnd, AutoTestOverThePseudoTerminalWithModel1) {
  SetReadings({{2, 399}, {4, 401}, {3, 400}, {5, 0}});
  OpenPty();
  page7->ComboSetCurSel(page7::IDC_COMBO_MODEL, 1);
  page7->OnCbnSelchangeModel();
  Click(*page7, page7::IDC_BUTTON_AUTO_TEST);
  EXPECT_EQ(dlg.sends, AutoTestSends(false));
  EXPECT_EQ(dlg.waits, AutoTestWaits());
  EXPECT_EQ(Row(0), (std::vector<QString>{"OK", "OK", "OK", "OK", "OK", "OK"}));
  EXPECT_EQ(Row(1), (std::vector<QString>{"NG", "NG", "NG", "NG", "NG", "NG"}));
  EXPECT_EQ(Row(2), (std::vector<QString>{"XX", "XX", "XX", "XX", "XX", "NG"}));
  EXPECT_EQ(page7->m_strAverage, (std::array<QString, 4>{"399", "401", "400", "0"}));
}

TEST_F(SensorEndToEnd, LateReplyOverTcpIsFiledUnderTheNextStep) {
  SetReadings({{2, 100}, {4, 100}, {3, 100}, {5, 100}});
  OpenTcp();
  // Query 6 (AN4, second pass) gets no answer in its own window; its reply,
  // a reading of 900, comes in the window of query 7, after query 7's own.
  dlg.beforeWait = [this] {
    const int queries = QueriesSent();
    const bool queryWindow = dlg.waits.back() == 500;
    if (queryWindow && queries == 6) silentQueries = 1;
    Settle();
    if (!queryWindow) return;
    if (queries == 5) SetSilent(true);
    if (queries == 6) SetSilent(false);  // query 6 has reached the printer unanswered
    if (queries == 7) {
      printer.Send({0x03, 0x84});
      silentQueries = 0;
      Settle();
    }
  };
  Click(*page7, page7::IDC_BUTTON_AUTO_TEST);
  EXPECT_EQ(page7->m_strCell[1 * 6 + 1], " ") << "query 6 had no reply in its window";
  EXPECT_EQ(page7->m_strCell[2 * 6 + 1], "NG") << "the late reply is filed under step 7";
  EXPECT_EQ(Row(1)[5], "NG");
  EXPECT_EQ(Row(0)[5], "OK");
  // Row 2 (AN3) summed its five readings and the late one; row 1 only four.
  EXPECT_EQ(page7->m_strAverage, (std::array<QString, 4>{"100", "80", "280", "100"}));
}

TEST_F(SensorEndToEnd, AutoTestNeedsAnOpenLink) {
  Click(*page7, page7::IDC_BUTTON_AUTO_TEST);
  EXPECT_TRUE(dlg.sends.empty()) << "no link was ever open";
  OpenTcp();
  Click(dlg, IDC_BUTTON_CLOSE);
  Click(*page7, page7::IDC_BUTTON_AUTO_TEST);
  EXPECT_TRUE(dlg.sends.empty()) << "the link was closed";
  EXPECT_EQ(dlg.NotifyFlags().m_bSendPage7Msg, 0);
  EXPECT_EQ(page7->m_strCell[0], " ");
}

TEST_F(SensorEndToEnd, SensorStatusOverThePseudoTerminal) {
  vp::PrinterConfig config = printer.Config();
  config.status = 0x34;
  printer.SetConfig(config);
  OpenPty();
  Click(*page2, page2::IDC_BUTTON_SENSOR_CHECK);
  ASSERT_TRUE(PumpUntil([&] { return dlg.NotifyFlags().m_bSendPage2Msg == 0; }, kSettleTimeoutMs));
  EXPECT_EQ(page2->GetDlgItemText(page2::IDC_STATIC_G2_ROLL), QString::fromUtf8("용지없음"));
  EXPECT_EQ(page2->GetDlgItemText(page2::IDC_STATIC_G4_MARK_MECHA), QString::fromUtf8("마크없음"));
  EXPECT_EQ(page2->OnCtlColor(page2::IDC_STATIC_G2_ROLL), QColor(255, 20, 147));
}

// Reads lines from a running process's stdout until one matches, within timeoutMs.
QString WaitForLine(QProcess& process, const QRegularExpression& pattern, int timeoutMs) {
  QString seen;
  const bool found = PumpUntil(
      [&] {
        process.waitForReadyRead(10);
        seen += QString::fromUtf8(process.readAllStandardOutput());
        return pattern.match(seen).hasMatch();
      },
      timeoutMs);
  return found ? pattern.match(seen).captured(1) : QString();
}

TEST(SensorEndToEndProgram, HeadlessSensorChecksAgainstThePrinterProgram) {
  const QString bin = QCoreApplication::applicationDirPath();
  QProcess printer;
  printer.start(bin + "/qd47-virtual-printer", {"--port", "0", "--no-serial", "--status", "FF", "--channel", "2=870"});
  ASSERT_TRUE(printer.waitForStarted(kSettleTimeoutMs));
  const QString port =
      WaitForLine(printer, QRegularExpression("listening on 127\\.0\\.0\\.1:(\\d+)"), kSettleTimeoutMs);
  ASSERT_FALSE(port.isEmpty());

  QProcess program;
  program.start(bin + "/qd47-test", {"--headless", "--all-pages", "--tcp", "127.0.0.1:" + port, "open", "page", "2",
                                     "key", "F2", "wait", "300", "page", "7", "click", "1140", "wait", "300", "dump"});
  ASSERT_TRUE(program.waitForFinished(20000));
  EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
  const QJsonObject windows =
      QJsonDocument::fromJson(program.readAllStandardOutput().trimmed()).object()["windows"].toObject();
  const auto control = [&](const char* page, int id) {
    return windows[page].toObject()[QString::number(id)].toObject();
  };
  EXPECT_EQ(control("2", page2::IDC_STATIC_G3_FRONT)["text"].toString(), QString::fromUtf8("용지있음"));
  EXPECT_EQ(control("2", page2::IDC_STATIC_G3_FRONT)["color"].toString(), "#008000");
  EXPECT_EQ(control("2", page2::IDC_STATIC_G1_PAPER)["text"].toString(), QString::fromUtf8("용지없음"));
  EXPECT_EQ(control("7", page7::IDC_EDIT_STATE)["text"].toString(), "NG");
  EXPECT_EQ(control("7", page7::IDC_EDIT_LOG)["text"].toString(), " 03 66 (870)\r\n");
  printer.terminate();
  EXPECT_TRUE(printer.waitForFinished(kSettleTimeoutMs));
}

}  // namespace
