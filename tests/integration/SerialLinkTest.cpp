// The serial link through a real pseudo-terminal: the dialog opens the slave
// as its port, the test plays the printer on the master side.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QListWidget>
#include <algorithm>
#include <chrono>
#include <thread>

#include "BatchRecordingDlg.h"
#include "PseudoTerminal.h"
#include "Pump.h"
#include "VirtualClockScope.h"
#include "app/QD47_TESTDlg.h"
#include "link/CommQueue.h"
#include "link/LinkEvents.h"
#include "link/LinkMessages.h"
#include "link/SerialLink.h"
#include "link/SerialPort.h"
#include "platform/MessageBoxService.h"
#include "resources/Resources.h"

namespace {

using Bytes = std::vector<uint8_t>;

QByteArray ToQt(const Bytes& bytes) { return QByteArray(reinterpret_cast<const char*>(bytes.data()), bytes.size()); }
Bytes FromQt(const QByteArray& bytes) { return Bytes(bytes.begin(), bytes.end()); }

class SerialLink : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxService::ClearRecorded();
    dlg.Create();
  }
  void Open(const QString& path) {
    dlg.AddSerialPort(path);
    qobject_cast<QAbstractButton*>(dlg.GetDlgItem(IDC_BUTTON_OPEN))->click();
  }
  void Close() { qobject_cast<QAbstractButton*>(dlg.GetDlgItem(IDC_BUTTON_CLOSE))->click(); }
  int ListLines() { return dlg.ListBox(IDC_LIST_RECV)->count(); }
  QString Status() { return dlg.GetDlgItemText(IDC_STATIC_STATUS); }

  PseudoTerminal pty;
  BatchRecordingDlg dlg;
};

TEST_F(SerialLink, OpenSucceedsAndWritesArriveInOrder) {
  Open(pty.SlavePath());
  EXPECT_EQ(Status(), "Success");
  EXPECT_TRUE(dlg.IsLinkOpen());
  Bytes sent;
  for (int piece = 0; piece < 20; ++piece) {
    const Bytes bytes = {0x1B, 0x74, static_cast<uint8_t>(piece)};
    EXPECT_EQ(dlg.WriteComm(bytes), 3);
    sent.insert(sent.end(), bytes.begin(), bytes.end());
  }
  EXPECT_EQ(FromQt(pty.Receive(static_cast<int>(sent.size()), 2000)), sent);
}

TEST_F(SerialLink, ReceivedBurstReachesTheDialogAsOneBatchAfterThePause) {
  Open(pty.SlavePath());
  QElapsedTimer timer;
  timer.start();
  pty.Send(ToQt(Bytes{0x41, 0x42, 0x43}));
  pty.Send(ToQt(Bytes{0x44, 0x45}));
  ASSERT_TRUE(PumpUntil([&] { return ListLines() > 0; }, 3000));
  const qint64 elapsed = timer.elapsed();
  PumpFor(300);
  EXPECT_EQ(ListLines(), 1);
  EXPECT_EQ(dlg.m_nCount, 5);
  EXPECT_GE(elapsed, 150) << "the reader waits for the burst to complete";
}

TEST_F(SerialLink, CloseStopsTheReaderSoNothingIsPostedAfterwards) {
  Open(pty.SlavePath());
  Close();
  EXPECT_EQ(Status(), "Close Port");
  EXPECT_FALSE(dlg.IsLinkOpen());
  pty.Send(ToQt(Bytes{0x41}));
  PumpFor(400);
  EXPECT_EQ(ListLines(), 0);
  EXPECT_EQ(dlg.QueueRead().GetCount(), 0);
}

TEST_F(SerialLink, ClosingInTheMiddleOfTheSettlePauseReturnsAtOnce) {
  Open(pty.SlavePath());
  pty.Send(ToQt(Bytes{0x41}));
  PumpFor(50);  // the reader is now inside its 200 ms pause
  QElapsedTimer timer;
  timer.start();
  Close();
  EXPECT_LT(timer.elapsed(), 150);
}

TEST_F(SerialLink, APortThatDoesNotExistStartsNothing) {
  Open("/dev/does-not-exist-qd47");
  EXPECT_EQ(Status(), "Unable to open the port");
  EXPECT_TRUE(dlg.GetDlgItem(IDC_STATIC_STATUS)->toolTip().contains("No such file"));
  EXPECT_FALSE(dlg.IsLinkOpen());
  EXPECT_EQ(dlg.Serial().CommHandle(), -1);
}

TEST_F(SerialLink, TheFarEndVanishingClosesTheLink) {
  Open(pty.SlavePath());
  pty.CloseMaster();
  EXPECT_TRUE(PumpUntil([&] { return Status() == "Close Port"; }, 3000));
  EXPECT_FALSE(dlg.IsLinkOpen());
  EXPECT_EQ(dlg.WriteComm({0x41}), 0);
}

TEST_F(SerialLink, ASecondOpenOfTheSamePortIsRefused) {
  CSerialPort first, second;
  int error = 0;
  ASSERT_TRUE(first.Open(pty.SlavePath().toStdString(), error));
  EXPECT_FALSE(second.Open(pty.SlavePath().toStdString(), error));
  EXPECT_EQ(error, EBUSY);
}

TEST_F(SerialLink, SettingsThePortRejectsCloseItAgain) {
  CSerialPort port;
  int error = 0;
  ASSERT_TRUE(port.Open(pty.SlavePath().toStdString(), error));
  EXPECT_FALSE(port.Configure(12345, 8, 0, 0, error));
  EXPECT_EQ(error, EINVAL);
  // Through the dialog: the port is closed again and can be opened anew.
  EXPECT_EQ(dlg.OpenComm(pty.SlavePath(), 57600, 9, 0, 0), 0);
  EXPECT_EQ(Status(), "Unable to open the port");
  port.Close();
  EXPECT_EQ(dlg.OpenComm(pty.SlavePath(), 57600, 8, 0, 0), 1);
}

TEST_F(SerialLink, ReopeningReplacesTheOldReader) {
  Open(pty.SlavePath());
  Open(pty.SlavePath());
  EXPECT_EQ(Status(), "Success");
  pty.Send(ToQt(Bytes{0x30}));
  EXPECT_TRUE(PumpUntil([&] { return ListLines() == 1; }, 3000));
}

TEST_F(SerialLink, ExitWhileOpenStopsTheReaderFirst) {
  Open(pty.SlavePath());
  pty.Send(ToQt(Bytes{0x41}));
  qobject_cast<QAbstractButton*>(dlg.GetDlgItem(IDOK))->click();
  EXPECT_EQ(dlg.ModalResult(), IDOK);
  EXPECT_FALSE(dlg.IsLinkOpen());
  EXPECT_FALSE(dlg.Serial().ReaderRunning());
}

TEST_F(SerialLink, ClosingAnotherTransportLeavesTheSerialPortReading) {
  Open(pty.SlavePath());
  qobject_cast<QAbstractButton*>(dlg.GetDlgItem(IDC_RADIO_TCPIP))->click();
  Close();
  EXPECT_EQ(Status(), "Disconnection");
  qobject_cast<QAbstractButton*>(dlg.GetDlgItem(IDC_RADIO_SERIAL))->click();
  pty.Send(ToQt(Bytes{0x41, 0x42}));
  EXPECT_TRUE(PumpUntil([&] { return ListLines() == 1; }, 3000));
  EXPECT_TRUE(dlg.Serial().ReaderRunning());
}

TEST_F(SerialLink, ExclusiveModeEndsWithTheLink) {
  // Another process (here the test) keeps the port open: the next user must
  // still be able to open it once the program has closed it.
  Open(pty.SlavePath());
  auto exclusive = [&] {
    const int fd = ::open(pty.SlavePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    int on = -1;
    ::ioctl(fd, TIOCGEXCL, &on);
    ::close(fd);
    return on;
  };
  EXPECT_EQ(exclusive(), 1);
  Close();
  EXPECT_EQ(exclusive(), 0);
}

}  // namespace

namespace {

Bytes Pattern(size_t length) {
  Bytes bytes(length);
  for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<uint8_t>((i * 7 + 3) % 251);
  return bytes;
}

Bytes Join(Bytes head, const Bytes& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

constexpr int kLongReplyTimeoutMs = 30000;

// A reply from the printer meeting a receive queue that holds some bytes already.
struct ReplyCase {
  const char* name;
  int queued;
  int replyBytes;
};

void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

class SerialLongReply : public SerialLink, public ::testing::WithParamInterface<ReplyCase> {
 protected:
  size_t Received() const {
    size_t total = 0;
    for (size_t size : dlg.BatchSizes()) total += size;
    return total;
  }
};

// The reader takes what the queue has room for and leaves the rest in the
// driver for its next round: nothing is dropped and nobody is told, however
// long the reply.
TEST_P(SerialLongReply, ArrivesWholeAndInOrderWithoutABox) {
  const Bytes queued(GetParam().queued, 0xEE);
  for (uint8_t byte : queued) dlg.QueueRead().PutByte(byte);
  Open(pty.SlavePath());
  const Bytes reply = Pattern(GetParam().replyBytes);
  const Bytes expected = Join(queued, reply);
  bool sent = false;
  std::thread printer([&] { sent = pty.SendAll(ToQt(reply), kLongReplyTimeoutMs); });
  const bool arrived = PumpUntil([&] { return Received() >= expected.size(); }, kLongReplyTimeoutMs);
  printer.join();
  EXPECT_TRUE(sent);
  ASSERT_TRUE(arrived) << Received() << " of " << expected.size() << " bytes";
  const Bytes got = dlg.AllBatches();
  const auto [wrong, _] = std::mismatch(got.begin(), got.end(), expected.begin(), expected.end());
  EXPECT_TRUE(got == expected) << "first wrong byte at " << (wrong - got.begin());
  for (size_t size : dlg.BatchSizes()) EXPECT_LE(size, static_cast<size_t>(CCommQueue::kCapacity));
  EXPECT_TRUE(MessageBoxService::Recorded().isEmpty()) << MessageBoxService::Recorded().join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Replies, SerialLongReply,
                         ::testing::Values(ReplyCase{"OneShortOfTheQueue", 0, 1023},
                                           ReplyCase{"TheWholeQueue", 0, 1024}, ReplyCase{"ThreeQueues", 0, 3000},
                                           ReplyCase{"ALongStream", 0, 100000},
                                           ReplyCase{"IntoANearlyFullQueue", 1000, 100}),
                         [](const ::testing::TestParamInfo<ReplyCase>& row) { return row.param.name; });

// The reader's pauses run on a virtual clock: the wait for room reaches its
// bound at once. Links are closed before the clock goes.
class SerialQueueFull : public SerialLink {
 protected:
  void TearDown() override { dlg.CloseAllLinks(); }
  // Fills the queue up to its last free byte.
  Bytes FillQueue() {
    const Bytes queued(CCommQueue::kCapacity, 0xEE);
    for (uint8_t byte : queued) dlg.QueueRead().PutByte(byte);
    return queued;
  }
  VirtualClockScope clock;
};

TEST_F(SerialQueueFull, AQueueThatStaysFullIsReportedOnceAndLosesNothing) {
  const Bytes queued = FillQueue();
  dlg.stalled = true;  // the UI thread stops taking bytes
  Open(pty.SlavePath());
  const Bytes reply = Pattern(100);
  ASSERT_TRUE(pty.Send(ToQt(reply)));
  ASSERT_TRUE(PumpUntil([] { return !MessageBoxService::Recorded().isEmpty(); }, 5000));
  EXPECT_EQ(MessageBoxService::Recorded(), QStringList{"m_QueueRead FULL!"});
  // The UI thread takes bytes again: the old batch, then the reply kept in the driver.
  dlg.stalled = false;
  dlg.PostMessage(WM_COMM_READ);
  const Bytes expected = Join(queued, reply);
  EXPECT_TRUE(PumpUntil([&] { return dlg.AllBatches().size() >= expected.size(); }, 5000));
  EXPECT_EQ(dlg.AllBatches(), expected);
  EXPECT_EQ(MessageBoxService::Recorded(), QStringList{"m_QueueRead FULL!"});
}

TEST_F(SerialQueueFull, CloseWhileTheReaderWaitsForItsMessageBoxDoesNotHang) {
  FillQueue();
  Open(pty.SlavePath());
  pty.Send(QByteArray(100, 'A'));
  // The queue stays full, so the reader now waits for the UI thread to show
  // its box; the UI thread does not pump but closes the link.
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  QElapsedTimer timer;
  timer.start();
  Close();
  EXPECT_LT(timer.elapsed(), 1000);
  PumpFor(100);
  EXPECT_TRUE(MessageBoxService::Recorded().isEmpty()) << "a box for a closed link is not shown";
}

}  // namespace

namespace {

// What a link reports, recorded instead of posted: the link on its own, without the dialog.
class RecordingLinkEvents : public ILinkEvents {
 public:
  void BytesQueued() override { ++queued; }
  void LinkLost(ILink&) override { ++lost; }
  void LinkDown(ILink&) override { ++down; }
  void StatusChanged(const QString& text, const QString&) override { statuses.append(text); }
  void SocketReadable() override {}
  std::atomic<int> queued{0}, lost{0};
  int down = 0;
  QStringList statuses;
};

TEST(SerialLinkLoss, AReportOvertakenByCloseAndOpenIsIgnored) {
  CCommQueue queue;
  RecordingLinkEvents events;
  ::SerialLink link(queue, events);
  PseudoTerminal first, second;
  link.SetSettings({first.SlavePath(), 57600, 8, 0, 0});
  ASSERT_EQ(link.Open(), 1);
  first.CloseMaster();
  ASSERT_TRUE(PumpUntil([&] { return events.lost == 1; }, 3000));

  // The port is opened anew before the report of the old one is handled.
  link.SetSettings({second.SlavePath(), 57600, 8, 0, 0});
  ASSERT_EQ(link.Open(), 1);
  link.HandleLoss();
  EXPECT_TRUE(link.IsOpen());
  EXPECT_EQ(events.down, 0);

  // A loss of the port now open is handled.
  second.CloseMaster();
  ASSERT_TRUE(PumpUntil([&] { return events.lost == 2; }, 3000));
  link.HandleLoss();
  EXPECT_FALSE(link.IsOpen());
  EXPECT_FALSE(link.ReaderRunning());
  EXPECT_EQ(events.down, 1);
  EXPECT_EQ(events.statuses, (QStringList{"Success", "Success", "Close Port"}));
}

}  // namespace
