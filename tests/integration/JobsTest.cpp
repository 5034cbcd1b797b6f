// Long page jobs in the real dialog over real links, on the virtual clock:
// the event loop turns during a job's pauses and between its sends, input
// to other actions runs nothing, Escape after k sends leaves exactly those k
// sends on the wire, Exit or the close box during the analogue sensor and
// smart card automatic tests ends cleanly with the link closed, and a send
// that a cancel meets ends early only when the printer has stopped taking data.
#include <gtest/gtest.h>

#include <sys/socket.h>

#include <QAbstractButton>
#include <QLocale>
#include <QPainter>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "FakeUsbSysfs.h"
#include "LoopbackServer.h"
#include "PseudoTerminal.h"
#include "Pump.h"
#include "TurnHook.h"
#include "VirtualClockScope.h"
#include "app/JobProgressPane.h"
#include "app/MySheet.h"
#include "app/QD47_TESTDlg.h"
#include "link/UsbLink.h"
#include "pages/card/CardCommand.h"
#include "pages/card/Page3Resources.h"
#include "pages/fonts/FontChart.h"
#include "pages/fonts/Page5Font.h"
#include "pages/fonts/Page6JtFontSet.h"
#include "pages/fonts/Page6Resources.h"
#include "pages/sensor/Page7AdcSensorCheck.h"
#include "pages/sensor/Page7Resources.h"
#include "platform/Job.h"
#include "platform/JobObserver.h"
#include "resources/Resources.h"

using namespace std::chrono_literals;

namespace {

using Bytes = std::vector<uint8_t>;
constexpr uint32_t kLoopback = 0x7F000001;  // 127.0.0.1

Bytes FirstSends(const SendScript& script, uint64_t count) {
  Bytes bytes;
  for (const SendStep& step : script.Steps()) {
    if (step.kind != SendStep::Kind::Send) continue;
    if (count-- == 0) break;
    bytes.insert(bytes.end(), step.bytes.begin(), step.bytes.end());
  }
  return bytes;
}

Bytes AllBytes(const SendScript& script) { return FirstSends(script, script.SendCount()); }

Bytes ToBytes(const QByteArray& bytes) { return Bytes(bytes.begin(), bytes.end()); }

enum class LinkKind { Tcp, Serial, Usb };

// The printer's end of the link the dialog opens: a loopback server, or a
// pseudo-terminal as a serial port or behind a fake USB printer's node.
class Printer {
 public:
  explicit Printer(LinkKind kind) : m_kind(kind) {}

  ::testing::AssertionResult Open(CQD47_TESTDlg& dlg) {
    switch (m_kind) {
      case LinkKind::Tcp:
        dlg.CheckDlgButton(IDC_RADIO_TCPIP, true);
        dlg.OnBnClickedTcpIp();
        dlg.m_dwIpAddress = kLoopback;
        dlg.m_nTcpPort = m_server.Port();
        dlg.UpdateData(false);
        if (dlg.GetIpAddress(IDC_IPADDRESS) >> 24 != 127) return ::testing::AssertionFailure() << "not loopback";
        dlg.OnBnClickedOpen();
        if (!PumpUntil([&] { return dlg.Tcp().Socket().IsConnected(); }) || !m_server.WaitForClients(1, 5s))
          return ::testing::AssertionFailure() << "no connection";
        break;
      case LinkKind::Serial:
        dlg.AddSerialPort(m_pty.SlavePath());
        dlg.OnBnClickedOpen();
        break;
      case LinkKind::Usb:
        m_tree.AddPrinter(0, 2, QStringLiteral("4e7b"), QStringLiteral("0001"), QStringLiteral("a1b2c3"),
                          m_pty.SlavePath());
        dlg.Usb().SetDeviceRoots(m_tree.SysfsRoot(), m_tree.DeviceDir());
        qobject_cast<QAbstractButton*>(dlg.GetDlgItem(IDC_RADIO_USB))->click();
        dlg.OnBnClickedOpen();
        break;
    }
    if (!dlg.IsLinkOpen()) return ::testing::AssertionFailure() << dlg.m_strStatus.toStdString();
    return ::testing::AssertionSuccess();
  }
  // Everything the program sent, once it has sent all it will: expected is
  // how much that should be (what arrives beyond it is collected too).
  Bytes Received(CQD47_TESTDlg& dlg, size_t expected) {
    if (m_kind != LinkKind::Tcp) return ToBytes(m_pty.Receive(static_cast<int>(expected) + 1, 300));
    dlg.CloseAllLinks();
    m_server.WaitForClientEnded(0, 5s);
    return m_server.Received(0);
  }
  LoopbackServer& Server() { return m_server; }

 private:
  LinkKind m_kind;
  LoopbackServer m_server;
  PseudoTerminal m_pty;
  FakeUsbSysfs m_tree;
};

class JobsInTheDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    dlg.Create();
    page5 = dlg.Sheet()->Page<CPage5Font>(5);
    ASSERT_NE(page5, nullptr);
    ShowPage(5);
  }
  void TearDown() override { dlg.CloseAllLinks(); }
  void ShowPage(int number) {
    const std::vector<int>& tabs = dlg.Sheet()->TabPageNumbers();
    dlg.Sheet()->SetActivePage(static_cast<int>(std::find(tabs.begin(), tabs.end(), number) - tabs.begin()));
  }
  // The operator presses a function key on page 5.
  void Key(Qt::Key key) { QTest::keyClick(page5->GetSafeHwnd(), key); }

  VirtualClockScope clock;
  CQD47_TESTDlg dlg{true};
  CPage5Font* page5 = nullptr;
  TurnHook hook;
};

// ---------------------------------------------------------------- the window stays alive

// A widget inside the dialog that notes, at each paint, how far the job was.
class PaintProbe : public QWidget {
 public:
  using QWidget::QWidget;
  std::vector<uint64_t> paintsDuringJob;  // sends made at each paint during a job

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), Qt::gray);
    if (CJob::Running()) paintsDuringJob.push_back(CJob::Progress().sends);
  }
};

struct AliveRow {
  const char* name;
  Qt::Key key;
  DoubleByteChart chart;
  bool longPauses;
};

void PrintTo(const AliveRow& row, std::ostream* os) { *os << row.name; }

class EventsDuringAJob : public JobsInTheDialog, public ::testing::WithParamInterface<AliveRow> {};

TEST_P(EventsDuringAJob, ATimerAndAPaintAreHandledInThePausesAndBetweenSends) {
  Printer printer(LinkKind::Tcp);
  ASSERT_TRUE(printer.Open(dlg));
  const SendScript chart = FontChart::DoubleByte(GetParam().chart);
  auto* probe = new PaintProbe(dlg.GetSafeHwnd());
  probe->setGeometry(0, 0, 4, 4);
  probe->show();
  struct Fire {
    uint64_t sends;
    uint32_t tick;
  };
  std::vector<Fire> fires;  // timer fires during the job
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (!CJob::Running()) return;
    fires.push_back({CJob::Progress().sends, clock.clock.GetTickCount()});
    probe->update();
  });
  timer.start(0);
  Key(GetParam().key);
  timer.stop();

  const auto midJob = [&](uint64_t sends) { return sends > 0 && sends < chart.SendCount(); };
  EXPECT_TRUE(std::any_of(fires.begin(), fires.end(), [&](const Fire& f) { return midJob(f.sends); }));
  EXPECT_TRUE(std::any_of(probe->paintsDuringJob.begin(), probe->paintsDuringJob.end(), midJob));
  // Two fires with no send between them and time gone by: inside a pause.
  bool inPause = false;
  for (size_t i = 1; i < fires.size(); ++i)
    inPause = inPause || (fires[i].sends == fires[i - 1].sends && fires[i].tick > fires[i - 1].tick);
  EXPECT_EQ(inPause, GetParam().longPauses);
  // Nothing of the job changed.
  EXPECT_EQ(printer.Received(dlg, chart.ByteCount()), AllBytes(chart));
}

INSTANTIATE_TEST_SUITE_P(Charts, EventsDuringAJob,
                         ::testing::Values(AliveRow{"JisWithRowPauses", Qt::Key_F4, DoubleByteChart::Jis, true},
                                           AliveRow{"Gb18030AllWithoutPauses", Qt::Key_F7, DoubleByteChart::Gb18030All,
                                                    false}),
                         [](const ::testing::TestParamInfo<AliveRow>& row) { return row.param.name; });

// ---------------------------------------------------------------- one action at a time

TEST_F(JobsInTheDialog, AClickOnAnotherPagesButtonDuringAJobRunsNothing) {
  Printer printer(LinkKind::Tcp);
  ASSERT_TRUE(printer.Open(dlg));
  const SendScript chart = FontChart::DoubleByte(DoubleByteChart::Jis);
  const int page5Tab = dlg.Sheet()->GetActiveIndex();
  const QString status = dlg.GetDlgItemText(IDC_STATIC_STATUS);
  bool tried = false;
  hook.onTurn = [&](const JobProgress& progress) {
    if (tried || progress.sends == 0) return;
    tried = true;
    // Another page's tab, its button (as a click would run it), the main
    // dialog's Close button, another chart's key, the same chart's key again.
    QTabBar* tabBar = dlg.Sheet()->TabControl()->tabBar();
    QTest::mouseClick(tabBar, Qt::LeftButton, {}, tabBar->tabRect(page5Tab + 1).center());
    auto* page6 = dlg.Sheet()->Page<CPage6JtFontSet>(6);
    qobject_cast<QAbstractButton*>(page6->GetDlgItem(page6::IDC_BUTTON_SET_FONT_SIZE_TABLE))->click();
    QTest::mouseClick(dlg.GetDlgItem(IDC_BUTTON_CLOSE), Qt::LeftButton);
    Key(Qt::Key_F5);
    Key(Qt::Key_F4);
  };
  Key(Qt::Key_F4);
  ASSERT_TRUE(tried);
  EXPECT_EQ(dlg.Sheet()->GetActiveIndex(), page5Tab);
  EXPECT_TRUE(dlg.IsLinkOpen());
  EXPECT_EQ(dlg.GetDlgItemText(IDC_STATIC_STATUS), status);
  EXPECT_EQ(printer.Received(dlg, chart.ByteCount()), AllBytes(chart));
}

// ---------------------------------------------------------------- Escape

struct EscapeRow {
  const char* name;
  LinkKind link;
};

void PrintTo(const EscapeRow& row, std::ostream* os) { *os << row.name; }

class EscapeDuringAJob : public JobsInTheDialog, public ::testing::WithParamInterface<EscapeRow> {};

// The JIS chart pauses after every row; Escape comes at a turn of the job
// once 1,000 sends are made (k: the sends made by then).
TEST_P(EscapeDuringAJob, LeavesExactlyTheSendsMadeOnTheWireAndReturnsPromptly) {
  Printer printer(GetParam().link);
  ASSERT_TRUE(printer.Open(dlg));
  const SendScript chart = FontChart::DoubleByte(DoubleByteChart::Jis);
  std::optional<uint64_t> k;
  size_t sleepsAtEscape = 0;
  hook.onTurn = [&](const JobProgress& progress) {
    if (k || progress.sends < 1000) return;
    k = progress.sends;
    sleepsAtEscape = clock.clock.Sleeps().size();
    QTest::keyClick(page5->GetSafeHwnd(), Qt::Key_Escape);
  };
  Key(Qt::Key_F4);
  ASSERT_TRUE(k.has_value());
  ASSERT_LT(*k, chart.SendCount());
  // Once Escape came the job slept none of its pauses (the USB reader's own
  // pauses run on beside it).
  const std::vector<uint32_t> sleeps = clock.clock.Sleeps();
  for (size_t i = sleepsAtEscape; i < sleeps.size(); ++i) EXPECT_EQ(sleeps[i], UsbLink::kReaderPauseMs) << i;
  // Where the progress was shown, the cancel is told.
  const QLocale english(QLocale::English);
  const QString told = QStringLiteral("Cancelled after %1 of %2 sends")
                           .arg(english.toString(qulonglong(*k)), english.toString(qulonglong(chart.SendCount())));
  EXPECT_TRUE(dlg.ProgressPane()->isVisible());
  EXPECT_TRUE(dlg.ProgressPane()->Text().startsWith(told)) << dlg.ProgressPane()->Text().toStdString();
  EXPECT_EQ(printer.Received(dlg, FirstSends(chart, *k).size()), FirstSends(chart, *k));
}

INSTANTIATE_TEST_SUITE_P(Links, EscapeDuringAJob,
                         ::testing::Values(EscapeRow{"Tcp", LinkKind::Tcp}, EscapeRow{"Serial", LinkKind::Serial},
                                           EscapeRow{"Usb", LinkKind::Usb}),
                         [](const ::testing::TestParamInfo<EscapeRow>& row) { return row.param.name; });

// ---------------------------------------------------------------- Exit and the close box

struct EndRow {
  const char* name;
  int page;  // whose automatic test runs
  int button;
  Bytes firstSend;  // what the test sends before its first wait
  std::function<void(CQD47_TESTDlg&)> end;
  int result;
};

void PrintTo(const EndRow& row, std::ostream* os) { *os << row.name; }

void PressExit(CQD47_TESTDlg& dlg) { QTest::mouseClick(dlg.GetDlgItem(IDOK), Qt::LeftButton); }
void CloseWindow(CQD47_TESTDlg& dlg) { dlg.GetSafeHwnd()->close(); }

const Bytes kPaperSensing = {0x1B, 0x7A, 0x1B, 0x79};

const EndRow kEndRows[] = {
    {"ExitDuringTheAnalogueSensorTest", 7, page7::IDC_BUTTON_AUTO_TEST, kPaperSensing, PressExit, IDOK},
    {"CloseBoxDuringTheAnalogueSensorTest", 7, page7::IDC_BUTTON_AUTO_TEST, kPaperSensing, CloseWindow, IDCANCEL},
    {"ExitDuringTheSmartCardTest", 3, page3::IDC_BUTTON_SCR_AUTO_TEST, CardCommand::Start(), PressExit, IDOK},
    {"CloseBoxDuringTheSmartCardTest", 3, page3::IDC_BUTTON_SCR_AUTO_TEST, CardCommand::Start(), CloseWindow, IDCANCEL},
};

class EndDuringTheAutomaticTest : public JobsInTheDialog, public ::testing::WithParamInterface<EndRow> {};

// Ended during the first wait of the test, which handles messages while it
// waits: the link is closed and nothing more is sent; the dialog goes once
// the test's handler has returned.
TEST_P(EndDuringTheAutomaticTest, EndsCleanlyWithTheLinkClosed) {
  Printer printer(LinkKind::Tcp);
  ASSERT_TRUE(printer.Open(dlg));
  ShowPage(GetParam().page);
  bool ended = false;
  size_t sleepsAtEnd = 0;
  hook.onTurn = [&](const JobProgress&) {
    if (ended) return;
    ended = true;
    GetParam().end(dlg);
    EXPECT_TRUE(dlg.GetSafeHwnd()->isVisible());
    EXPECT_FALSE(dlg.IsLinkOpen());
    sleepsAtEnd = clock.clock.Sleeps().size();
  };
  QTest::mouseClick(dlg.Sheet()->PageByNumber(GetParam().page)->GetDlgItem(GetParam().button), Qt::LeftButton);
  ASSERT_TRUE(ended);
  EXPECT_FALSE(dlg.GetSafeHwnd()->isVisible());
  EXPECT_EQ(dlg.ModalResult(), GetParam().result);
  EXPECT_FALSE(dlg.IsLinkOpen());
  EXPECT_FALSE(dlg.Tcp().IsOpen());
  EXPECT_EQ(clock.clock.Sleeps().size(), sleepsAtEnd);
  ASSERT_TRUE(printer.Server().WaitForClientEnded(0, 5s));
  EXPECT_EQ(printer.Server().Received(0), GetParam().firstSend);
}

INSTANTIATE_TEST_SUITE_P(Ends, EndDuringTheAutomaticTest, ::testing::ValuesIn(kEndRows),
                         [](const ::testing::TestParamInfo<EndRow>& row) { return row.param.name; });

// ---------------------------------------------------------------- a send that Escape meets

struct StallRow {
  const char* name;
  LinkKind link;
  bool printerStops;  // else the printer only pauses for a while, then reads on
};

void PrintTo(const StallRow& row, std::ostream* os) { *os << row.name; }

class SendThatEscapeMeets : public JobsInTheDialog, public ::testing::WithParamInterface<StallRow> {};

// Escape at the first turn of a send too large for the buffers: a printer
// that reads on gets the whole send; one that has stopped ends it, and the
// status line's tooltip says so (its text stays).
TEST_P(SendThatEscapeMeets, EndsOnlyWhenThePrinterHasStoppedTakingData) {
  LoopbackServer server({.receiveBufferBytes = 4096});
  PseudoTerminal pty;
  if (GetParam().link == LinkKind::Tcp) {
    dlg.CheckDlgButton(IDC_RADIO_TCPIP, true);
    dlg.OnBnClickedTcpIp();
    dlg.m_dwIpAddress = kLoopback;
    dlg.m_nTcpPort = server.Port();
    dlg.UpdateData(false);
    dlg.OnBnClickedOpen();
    ASSERT_TRUE(PumpUntil([&] { return dlg.Tcp().Socket().IsConnected(); }));
    ASSERT_TRUE(server.WaitForClients(1, 5s));
    const int sendBufferBytes = 16384;
    const int fd = dlg.Tcp().Socket().Descriptor();
    ASSERT_EQ(::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &sendBufferBytes, sizeof sendBufferBytes), 0);
    if (GetParam().printerStops)
      server.StopReading();
    else
      server.PauseReading(300ms);
  } else {
    dlg.AddSerialPort(pty.SlavePath());
    dlg.OnBnClickedOpen();  // nobody reads the pseudo-terminal: the port stops taking data
  }
  ASSERT_TRUE(dlg.IsLinkOpen());
  const QString status = dlg.GetDlgItemText(IDC_STATIC_STATUS);
  hook.onTurn = [&](const JobProgress&) {
    if (!CJob::Cancelled()) QTest::keyClick(page5->GetSafeHwnd(), Qt::Key_Escape);
  };
  const Bytes job(GetParam().link == LinkKind::Tcp ? 4 * 1024 * 1024 : 256 * 1024, 0x41);
  int written = 0;
  {
    CJob::Scope scope(dlg.GetSafeHwnd());
    written = dlg.WriteComm(job);
    EXPECT_TRUE(CJob::Cancelled());
  }
  const QString tooltip = dlg.GetDlgItem(IDC_STATIC_STATUS)->toolTip();
  EXPECT_EQ(dlg.GetDlgItemText(IDC_STATIC_STATUS), status);
  if (GetParam().printerStops) {
    EXPECT_LT(written, static_cast<int>(job.size()));
    EXPECT_TRUE(tooltip.startsWith("The printer stopped taking data")) << tooltip.toStdString();
  } else {
    EXPECT_EQ(written, static_cast<int>(job.size()));
    EXPECT_TRUE(tooltip.isEmpty()) << tooltip.toStdString();
    EXPECT_TRUE(server.WaitForReceived(0, job.size(), 5s));
  }
}

INSTANTIATE_TEST_SUITE_P(Printers, SendThatEscapeMeets,
                         ::testing::Values(StallRow{"TcpPrinterStopped", LinkKind::Tcp, true},
                                           StallRow{"TcpPrinterPausedThenReadsOn", LinkKind::Tcp, false},
                                           StallRow{"SerialPortStopped", LinkKind::Serial, true}),
                         [](const ::testing::TestParamInfo<StallRow>& row) { return row.param.name; });

}  // namespace
