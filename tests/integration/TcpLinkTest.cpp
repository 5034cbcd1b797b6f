// The TCP/IP link of the main dialog against a real server on 127.0.0.0/8:
// connect results on the status line, sends, pauses, received batches,
// a close by the printer, reopening, and a printer that stops reading.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <thread>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <chrono>
#include <functional>
#include <numeric>

#include "BatchRecordingDlg.h"
#include "LoopbackServer.h"
#include "Pump.h"
#include "app/QD47_TESTDlg.h"
#include "automation/StepRunner.h"
#include "link/LinkMessages.h"
#include "platform/Clock.h"
#include "platform/VirtualClock.h"
#include "resources/Resources.h"

using namespace std::chrono_literals;

namespace {

constexpr uint32_t kLoopback = 0x7F000001;  // 127.0.0.1
// More passes of the event loop than a wait that sleeps between events makes
// in the few timer periods a timed-out connect takes here.
constexpr int kFewEventLoopPasses = 50;
const QString kSuccess = QStringLiteral("TCP/IP connection success");
const QString kDisconnection = QStringLiteral("Disconnection");

using Bytes = std::vector<uint8_t>;

Bytes Pattern(size_t length, int seed) {
  Bytes bytes(length);
  for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<uint8_t>((i * 7 + seed) % 251);
  return bytes;
}

class TcpLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::Install(&clock);
    dlg.Create();
    // The dialog's preset address is a LAN address: point it at loopback first.
    UseTcpIp(kLoopback, server.Port());
  }
  void TearDown() override {
    dlg.CloseAllLinks();
    Clock::Install(nullptr);
  }

  // Members and controls both: every status change pushes the members back
  // into the controls, and Open pulls the controls.
  void UseTcpIp(uint32_t address, uint16_t port) {
    dlg.CheckDlgButton(IDC_RADIO_TCPIP, true);
    dlg.OnBnClickedTcpIp();
    dlg.m_dwIpAddress = address;
    dlg.m_nTcpPort = port;
    dlg.SetIpAddress(IDC_IPADDRESS, address);
    dlg.SetDlgItemText(IDC_EDIT_TCP_PORT, QString::number(port));
  }
  // Presses Open, but only while the address control shows 127.0.0.0/8.
  ::testing::AssertionResult PressOpen() {
    const uint32_t address = dlg.GetIpAddress(IDC_IPADDRESS);
    if (address >> 24 != 127)
      return ::testing::AssertionFailure() << "refusing to dial " << std::hex << address << ", not loopback";
    dlg.OnBnClickedOpen();
    return ::testing::AssertionSuccess();
  }
  ::testing::AssertionResult OpenAndConnect() {
    if (auto pressed = PressOpen(); !pressed) return pressed;
    if (!PumpUntil([&] { return dlg.m_strStatus == kSuccess && dlg.Tcp().Socket().IsConnected(); }))
      return ::testing::AssertionFailure() << "status: " << dlg.m_strStatus.toStdString();
    return ::testing::AssertionSuccess();
  }
  bool PumpUntilReceived(size_t count) {
    return PumpUntil([&] { return dlg.AllBatches().size() >= count; });
  }
  int WriteComm(const Bytes& bytes) { return dlg.WriteComm(bytes.data(), static_cast<int>(bytes.size())); }
  static std::string LastError(const CMySocket& socket) { return socket.m_szLastError; }

  VirtualClock clock;
  LoopbackServer server;
  BatchRecordingDlg dlg;
};

TEST_F(TcpLinkTest, ConnectsToTheAddressOfTheControlsAndReportsSuccess) {
  // 127.1.2.127 read with its bytes swapped would be 127.2.1.127, where
  // nothing listens: only the high-byte-first host text reaches the server.
  LoopbackServer printer({.address = "127.1.2.127"});
  UseTcpIp(0x7F01027F, printer.Port());
  ASSERT_TRUE(OpenAndConnect());
  EXPECT_TRUE(dlg.IsLinkOpen());
  EXPECT_TRUE(printer.WaitForClients(1, 5s));
  EXPECT_TRUE(dlg.Tcp().Socket().IsConnected());
}

TEST_F(TcpLinkTest, ClosedPortGivesTheRefusedTextAndNoLink) {
  // A bound socket that does not listen answers a connect with a reset.
  const int closed = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(kLoopback);
  socklen_t len = sizeof addr;
  ASSERT_EQ(::bind(closed, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(::getsockname(closed, reinterpret_cast<sockaddr*>(&addr), &len), 0);
  UseTcpIp(kLoopback, ntohs(addr.sin_port));

  ASSERT_TRUE(PressOpen());
  EXPECT_TRUE(PumpUntil([&] { return !dlg.IsLinkOpen(); }));
  EXPECT_EQ(dlg.m_strStatus, QStringLiteral("The attempt to connect was forcefully rejected."));
  EXPECT_EQ(LastError(dlg.Tcp().Socket()), "The attempt to connect was forcefully rejected.\r\n");
  EXPECT_EQ(dlg.WriteComm({0x1B, 0x40}), -1);
  ::close(closed);
}

TEST_F(TcpLinkTest, UnansweredConnectKeepsTheStatusThenTimesOut) {
  LoopbackServer silent({.acceptClients = false});
  UseTcpIp(kLoopback, silent.Port());
  dlg.OnBnClickedClose();
  ASSERT_EQ(dlg.m_strStatus, kDisconnection);

  ASSERT_TRUE(PressOpen());
  PumpFor(200ms);
  EXPECT_EQ(dlg.m_strStatus, kDisconnection) << "no result yet";
  EXPECT_TRUE(dlg.IsLinkOpen());

  clock.Advance(CAsyncSocket::kConnectTimeoutMs);
  EXPECT_TRUE(PumpUntil([&] { return !dlg.IsLinkOpen(); }));
  EXPECT_EQ(dlg.m_strStatus, QStringLiteral("The attempt to connect timed out without establishing a connection. "));
  EXPECT_EQ(LastError(dlg.Tcp().Socket()), "The attempt to connect timed out without establishing a connection. \r\n");
}

TEST_F(TcpLinkTest, OpenStepWaitsForAnUnansweredConnectInTheEventLoop) {
  // A listener whose backlog is full: the connect gets no answer at all.
  LoopbackServer silent({.acceptClients = false});
  UseTcpIp(kLoopback, silent.Port());
  // A zero timer queued before the step must run inside its wait; it moves
  // the program's clock past the connect bound, so the wait ends at the next
  // timeout check. Each pass of the event loop wakes its dispatcher once: a
  // wait that sleeps until something happens makes a handful of passes, one
  // that polls makes thousands.
  bool timerRan = false;
  QTimer::singleShot(0, [&] {
    timerRan = true;
    clock.Advance(CAsyncSocket::kConnectTimeoutMs);
  });
  int passes = 0;
  const QMetaObject::Connection counting =
      QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, [&] { ++passes; });
  StepRunner runner(dlg);
  const QString reason = runner.Run(Step{QStringLiteral("open"), {}, QStringLiteral("test")});
  QObject::disconnect(counting);

  EXPECT_EQ(reason, QString());
  EXPECT_TRUE(timerRan);
  EXPECT_FALSE(dlg.Tcp().IsConnecting()) << "the step returned before the result";
  EXPECT_EQ(dlg.m_strStatus, QStringLiteral("The attempt to connect timed out without establishing a connection. "));
  EXPECT_FALSE(dlg.IsLinkOpen());
  EXPECT_LT(passes, kFewEventLoopPasses);
}

TEST_F(TcpLinkTest, WriteCommSendsInOrderAndPausesOneMsPerTwelveBytes) {
  ASSERT_TRUE(OpenAndConnect());
  struct Case {
    size_t length;
    std::vector<uint32_t> pauses;
  };
  const Case cases[] = {{11, {}}, {24, {2}}, {1200, {100}}, {1, {}}, {12, {1}}};
  Bytes expected;
  int seed = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    const Bytes bytes = Pattern(c.length, ++seed);
    clock.ClearSleeps();
    EXPECT_EQ(WriteComm(bytes), static_cast<int>(c.length));
    EXPECT_EQ(clock.Sleeps(), c.pauses);
    expected.insert(expected.end(), bytes.begin(), bytes.end());
  }
  ASSERT_TRUE(server.WaitForReceived(0, expected.size(), 5s));
  EXPECT_EQ(server.Received(0), expected);
}

TEST_F(TcpLinkTest, WriteCommWithoutALinkFailsAndStillPauses) {
  EXPECT_EQ(WriteComm(Pattern(24, 0)), -1);
  EXPECT_EQ(clock.Sleeps(), std::vector<uint32_t>{2});
}

TEST_F(TcpLinkTest, ReplyReachesTheParserWholeInBatchesTheQueueCanTake) {
  ASSERT_TRUE(OpenAndConnect());
  struct Case {
    int alreadyQueued;  // bytes in the queue before the reply arrives
    std::vector<size_t> batches;
  };
  const Case cases[] = {{0, {1023, 477}}, {600, {1023, 1023, 54}}};
  int seed = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alreadyQueued);
    dlg.batches.clear();
    Bytes expected(c.alreadyQueued, 0xEE);
    for (uint8_t byte : expected) dlg.QueueRead().PutByte(byte);
    const Bytes reply = Pattern(1500, ++seed);
    expected.insert(expected.end(), reply.begin(), reply.end());
    // The whole reply is on its way before the event loop sees any of it.
    ASSERT_TRUE(server.Send(reply));
    ASSERT_TRUE(PumpUntilReceived(expected.size()));
    PumpFor(50ms);  // nothing more may follow
    EXPECT_EQ(dlg.BatchSizes(), c.batches);
    EXPECT_EQ(dlg.AllBatches(), expected);
  }
}

TEST_F(TcpLinkTest, PrinterClosingTheConnectionIsReportedAfterItsLastBytes) {
  ASSERT_TRUE(OpenAndConnect());
  const Bytes reply = Pattern(1500, 3);
  ASSERT_TRUE(server.Send(reply));
  server.CloseNewestClient();

  ASSERT_TRUE(PumpUntil([&] { return dlg.m_strStatus == kDisconnection; }));
  EXPECT_FALSE(dlg.IsLinkOpen());
  EXPECT_EQ(dlg.Tcp().Socket().Descriptor(), -1) << "the socket is closed";
  PumpFor(50ms);
  EXPECT_EQ(dlg.AllBatches(), reply);
  for (size_t size : dlg.BatchSizes()) EXPECT_LE(size, 1023u);
  EXPECT_EQ(WriteComm({0x0A}), -1);
}

TEST_F(TcpLinkTest, OpenAgainReplacesTheConnectionOnTheSameSocketObject) {
  for (bool closeFirst : {true, false}) {
    SCOPED_TRACE(closeFirst ? "Close, then Open" : "Open while open");
    LoopbackServer printer;
    UseTcpIp(kLoopback, printer.Port());
    const CMySocket* socket = &dlg.Tcp().Socket();
    ASSERT_TRUE(OpenAndConnect());
    if (closeFirst) {
      dlg.OnBnClickedClose();
      EXPECT_EQ(dlg.m_strStatus, kDisconnection);
      EXPECT_FALSE(dlg.IsLinkOpen());
    }
    ASSERT_TRUE(OpenAndConnect());
    EXPECT_EQ(socket, &dlg.Tcp().Socket());
    ASSERT_TRUE(printer.WaitForClients(2, 5s));
    EXPECT_TRUE(printer.WaitForClientEnded(0, 5s)) << "the first connection is closed";
    EXPECT_EQ(WriteComm({0x1B, 0x40}), 2);
    EXPECT_TRUE(printer.WaitForReceived(1, 2, 5s));
    EXPECT_TRUE(printer.Received(0).empty());
  }
}

TEST_F(TcpLinkTest, SendWaitsWhileThePrinterStopsReadingAndLosesNothing) {
  LoopbackServer slow({.receiveBufferBytes = 4096});
  UseTcpIp(kLoopback, slow.Port());
  ASSERT_TRUE(OpenAndConnect());
  // Small buffers on both ends, so that the send cannot fit into them.
  const int sendBufferBytes = 16384;
  const int fd = dlg.Tcp().Socket().Descriptor();
  ASSERT_EQ(::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &sendBufferBytes, sizeof sendBufferBytes), 0);
  ASSERT_TRUE(slow.WaitForClients(1, 5s));
  slow.PauseReading(300ms);

  const Bytes job = Pattern(200 * 1024, 5);
  EXPECT_EQ(WriteComm(job), static_cast<int>(job.size()));
  EXPECT_FALSE(slow.ReadingPaused()) << "the send returned before the printer read again";
  ASSERT_TRUE(slow.WaitForReceived(0, job.size(), 5s));
  EXPECT_EQ(slow.Received(0), job);
}

TEST_F(TcpLinkTest, SendGivesUpWhenThePrinterTakesNothing) {
  LoopbackServer stuck({.receiveBufferBytes = 4096});
  UseTcpIp(kLoopback, stuck.Port());
  ASSERT_TRUE(OpenAndConnect());
  ASSERT_TRUE(stuck.WaitForClients(1, 5s));
  stuck.StopReading();

  const Bytes job = Pattern(4 * 1024 * 1024, 6);
  const int handed = WriteComm(job);
  EXPECT_GT(handed, 0);
  EXPECT_LT(handed, static_cast<int>(job.size()));
  // The next send of the job does not wait out the bound once more.
  EXPECT_EQ(WriteComm({0x0A}), CAsyncSocket::SOCKET_ERROR);
}

TEST_F(TcpLinkTest, CloseRightAfterASendDeliversEveryByteDespiteUnreadReplies) {
  UseTcpIp(kLoopback, server.Port());
  ASSERT_TRUE(OpenAndConnect());
  ASSERT_TRUE(server.WaitForClients(1, 5s));
  // A reply the program has not read yet when it closes (no event loop ran).
  ASSERT_TRUE(server.Send(Pattern(2000, 1)));
  std::this_thread::sleep_for(50ms);
  const Bytes job = Pattern(300 * 1024, 7);
  EXPECT_EQ(WriteComm(job), static_cast<int>(job.size()));
  dlg.CloseTcpIp();
  ASSERT_TRUE(server.WaitForReceived(0, job.size(), 5s)) << server.Received(0).size();
  EXPECT_EQ(server.Received(0), job);
}

}  // namespace
