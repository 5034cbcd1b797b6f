// The fault matrix: each fault a printer link can meet, run on every link it
// applies to, against the real dialog over real links (a pseudo-terminal for
// the serial port, a fake sysfs tree whose printer node is a pseudo-terminal
// for USB, a server on 127.0.0.1 for TCP/IP). Each row checks that the
// program neither crashes nor hangs (every wait below has a bound), the status
// line the dialog shows afterwards, the message boxes it raised, whether the
// link is still open (a closed link has no reader left and sends nothing), and
// that nothing was lost: what the printer sent and the link delivered reaches
// the receive parser whole, in order and once, and what we handed to the link
// reaches the printer whole and in order.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <atomic>
#include <chrono>
#include <thread>

#include "BatchRecordingDlg.h"
#include "FakeUsbSysfs.h"
#include "LoopbackServer.h"
#include "PseudoTerminal.h"
#include "Pump.h"
#include "app/QD47_TESTDlg.h"
#include "link/CommQueue.h"
#include "link/LinkMessages.h"
#include "link/SerialPort.h"
#include "platform/AsyncSocket.h"
#include "platform/MessageBoxService.h"
#include "platform/StopSignal.h"
#include "platform/VirtualClock.h"
#include "resources/Resources.h"

using namespace std::chrono_literals;

namespace {

using Bytes = std::vector<uint8_t>;

// The bound of every wait on the program or the printer.
constexpr int kWaitMs = 10000;
constexpr uint32_t kLoopback = 0x7F000001;  // 127.0.0.1
// How long the printer reads nothing while we send (the send must wait it out).
constexpr auto kPrinterStallTime = 300ms;

const QString kUsbLost = QStringLiteral("Disconnect the USB communication. Connect the USB port again!");
const QString kQueueFull = QStringLiteral("m_QueueRead FULL!");

enum class Link { Serial, Usb, Tcp };

enum class Fault {
  DeviceVanishes,         // the adapter or cable is pulled
  PeerCloses,             // the printer ends the connection in order
  PeerResets,             // the printer aborts the connection
  OpenRefused,            // the device or the printer refuses the open or connect
  ConnectNeverCompletes,  // nothing answers the connect at all
  QueueOverflows,         // a burst longer than the receive queue while the UI thread takes nothing
  PrinterStopsReading,    // the printer takes nothing for a while during a long send
  ExitWithReaderInABox,   // Exit while the link is open and its reader waits for a message box
};

struct FaultRow {
  const char* name;
  Link link;
  Fault fault;
  QString status;     // the status line afterwards
  QStringList boxes;  // the message boxes shown, in order
  bool open;          // the link is still open afterwards
};

void PrintTo(const FaultRow& row, std::ostream* os) { *os << row.name; }

const QString kSerialOpen = QStringLiteral("Success");
const QString kUsbOpen = QStringLiteral("USB connection success");
const QString kTcpOpen = QStringLiteral("TCP/IP connection success");

const FaultRow kMatrix[] = {
    {"SerialDeviceVanishes", Link::Serial, Fault::DeviceVanishes, "Close Port", {}, false},
    {"UsbDeviceVanishes", Link::Usb, Fault::DeviceVanishes, "", {kUsbLost}, false},
    {"TcpPeerCloses", Link::Tcp, Fault::PeerCloses, "Disconnection", {}, false},
    {"TcpPeerResets", Link::Tcp, Fault::PeerResets, "Disconnection", {}, false},
    {"SerialPortHeldElsewhere", Link::Serial, Fault::OpenRefused, "Unable to open the port", {}, false},
    {"UsbNodeMissing", Link::Usb, Fault::OpenRefused, "Unable open the port!", {}, false},
    {"TcpConnectRefused", Link::Tcp, Fault::OpenRefused, "The attempt to connect was forcefully rejected.", {}, false},
    {"TcpConnectNeverCompletes",
     Link::Tcp,
     Fault::ConnectNeverCompletes,
     "The attempt to connect timed out without establishing a connection. ",
     {},
     false},
    {"SerialQueueOverflows", Link::Serial, Fault::QueueOverflows, kSerialOpen, {kQueueFull}, true},
    {"UsbQueueOverflows", Link::Usb, Fault::QueueOverflows, kUsbOpen, {kQueueFull}, true},
    {"TcpQueueOverflows", Link::Tcp, Fault::QueueOverflows, kTcpOpen, {}, true},
    {"SerialPrinterStopsReading", Link::Serial, Fault::PrinterStopsReading, kSerialOpen, {}, true},
    {"UsbPrinterStopsReading", Link::Usb, Fault::PrinterStopsReading, kUsbOpen, {}, true},
    {"TcpPrinterStopsReading", Link::Tcp, Fault::PrinterStopsReading, kTcpOpen, {}, true},
    {"SerialExitWithReaderInABox", Link::Serial, Fault::ExitWithReaderInABox, kSerialOpen, {}, false},
    {"UsbExitWithReaderInABox", Link::Usb, Fault::ExitWithReaderInABox, kUsbOpen, {}, false},
    // The TCP/IP link has no reader thread: Exit while it is open, right after a long send.
    {"TcpExitWhileOpen", Link::Tcp, Fault::ExitWithReaderInABox, kTcpOpen, {}, false},
};

Bytes Pattern(size_t length, int seed) {
  Bytes bytes(length);
  for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<uint8_t>((i * 7 + seed) % 251);
  return bytes;
}

QByteArray ToQt(const Bytes& bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// The program's clock here: each pause counts in full at once, as on the
// virtual clock, and also gives the processor away for a moment, so a reader
// thread that pauses in a loop does not spin while it waits on the printer.
class TimeLapseClock : public VirtualClock {
 public:
  void Sleep(uint32_t ms) override {
    VirtualClock::Sleep(ms);
    std::this_thread::sleep_for(kRealPause);
  }
  bool SleepUnless(uint32_t ms, CStopSignal& stop) override {
    if (stop.Stopped()) return true;
    VirtualClock::Sleep(ms);
    return stop.WaitFor(kRealPause);
  }

 private:
  static constexpr std::chrono::milliseconds kRealPause{1};
};

// Holds back the first message box a reader thread asks the UI thread for,
// as a UI thread that has not got to it yet: the reader goes on waiting for
// its box. The request is the one event of the program's own kind that goes
// to an object other than a window.
class ReaderBoxHolder : public QObject {
 public:
  ReaderBoxHolder() { qApp->installEventFilter(this); }
  ~ReaderBoxHolder() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (held || watched->isWidgetType() || event->type() < QEvent::User) return false;
    held = true;
    return true;
  }
  bool held = false;
};

class FaultMatrix : public ::testing::TestWithParam<FaultRow> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pty.IsOpen());
    ASSERT_TRUE(usbTree.IsValid());
    Clock::Install(&clock);
    MessageBoxService::ClearRecorded();
    usbTree.AddPrinter(0, 2, QStringLiteral("4e7b"), QStringLiteral("0001"), QStringLiteral("a1b2c3"), pty.SlavePath());
    ASSERT_TRUE(dlg.Create());
    dlg.Usb().SetDeviceRoots(usbTree.SysfsRoot(), usbTree.DeviceDir());
  }
  void TearDown() override {
    if (printer.joinable()) printer.join();
    dlg.CloseAllLinks();
    Clock::Install(nullptr);
  }

  Link GetLink() const { return GetParam().link; }
  void Click(int id) { qobject_cast<QAbstractButton*>(dlg.GetDlgItem(id))->click(); }

  // Checks the link's radio and points the dialog at the printer.
  void Select(uint16_t tcpPort) {
    const int radios[] = {IDC_RADIO_SERIAL, IDC_RADIO_USB, IDC_RADIO_TCPIP};
    Click(radios[static_cast<int>(GetLink())]);
    if (GetLink() == Link::Serial) dlg.AddSerialPort(pty.SlavePath());
    if (GetLink() != Link::Tcp) return;
    dlg.m_dwIpAddress = kLoopback;
    dlg.m_nTcpPort = tcpPort;
    dlg.SetIpAddress(IDC_IPADDRESS, kLoopback);
    dlg.SetDlgItemText(IDC_EDIT_TCP_PORT, QString::number(tcpPort));
  }
  // Presses Open (dialling loopback only); a TCP/IP connect is waited for.
  void PressOpen() {
    if (GetLink() == Link::Tcp) {
      ASSERT_EQ(dlg.GetIpAddress(IDC_IPADDRESS) >> 24, 127u) << "only loopback is dialled";
    }
    Click(IDC_BUTTON_OPEN);
    if (GetLink() == Link::Tcp) {
      ASSERT_TRUE(PumpUntil([&] { return !dlg.Tcp().IsConnecting(); }, kWaitMs));
    }
  }
  void OpenLink() {
    Select(server.Port());
    PressOpen();
    ASSERT_TRUE(dlg.IsLinkOpen()) << dlg.m_strStatus.toStdString();
    if (GetLink() == Link::Tcp) {
      ASSERT_TRUE(server.WaitForClients(1, 5s));
    }
  }

  // The printer sends, from its own thread: a printer that sends more than
  // the link buffers waits for the program to read.
  void PrinterSends(const Bytes& bytes) {
    if (printer.joinable()) printer.join();
    printer = std::thread([this, bytes] {
      printerSent = GetLink() == Link::Tcp ? server.Send(bytes) : pty.SendAll(ToQt(bytes), kWaitMs);
    });
  }
  // What the printer has received from the program, after waiting (bounded) for count bytes in all.
  Bytes PrinterReceived(size_t count) {
    if (GetLink() == Link::Tcp) {
      if (count > 0) server.WaitForReceived(0, count, std::chrono::milliseconds(kWaitMs));
      return server.Received(0);
    }
    if (ptyReceived.size() < count) {
      const QByteArray more = pty.Receive(static_cast<int>(count - ptyReceived.size()), kWaitMs);
      ptyReceived.insert(ptyReceived.end(), more.begin(), more.end());
    }
    return ptyReceived;
  }
  // Hands bytes to the link; what it takes counts as handed over.
  int HandOver(const Bytes& bytes) {
    const int taken = dlg.WriteComm(bytes);
    if (taken > 0) handed.insert(handed.end(), bytes.begin(), bytes.begin() + taken);
    return taken;
  }
  bool Delivered(size_t count) {
    return PumpUntil([&] { return dlg.AllBatches().size() >= count; }, kWaitMs);
  }

  void FarEndGoes(Fault fault);
  void OpenRefused();
  void ConnectNeverCompletes();
  void QueueOverflows();
  void PrinterStopsReading();
  void ExitWithReaderInABox();

  TimeLapseClock clock;
  PseudoTerminal pty;
  FakeUsbSysfs usbTree;
  LoopbackServer server{{.receiveBufferBytes = 4096}};
  std::thread printer;
  std::atomic<bool> printerSent{false};
  Bytes ptyReceived;
  Bytes delivered;  // what the printer sent that the link must deliver
  Bytes handed;     // what the link took from us
  BatchRecordingDlg dlg;
};

// The device vanishes, or the printer closes or resets the connection, after
// it has been sent a job and while its reply is on its way.
void FaultMatrix::FarEndGoes(Fault fault) {
  OpenLink();
  const Bytes job = Pattern(700, 1);
  ASSERT_EQ(HandOver(job), static_cast<int>(job.size()));
  ASSERT_EQ(PrinterReceived(job.size()), job);
  delivered = Pattern(1500, 2);
  PrinterSends(delivered);
  printer.join();
  ASSERT_TRUE(printerSent);
  // A terminal that hangs up throws away what it holds unread (the kernel's
  // rule, as for an adapter pulled with bytes inside): the device vanishes
  // once its reply is through. A connection, closed or reset, ends only
  // after the bytes already sent on it, which are with us by then.
  if (fault == Fault::DeviceVanishes) {
    ASSERT_TRUE(Delivered(delivered.size()));
    pty.CloseMaster();
  } else if (fault == Fault::PeerCloses) {
    server.CloseNewestClient();
  } else {
    server.ResetNewestClient();
  }
  EXPECT_TRUE(PumpUntil([&] { return !dlg.IsLinkOpen(); }, kWaitMs));
  EXPECT_TRUE(Delivered(delivered.size()));
}

void FaultMatrix::OpenRefused() {
  CSerialPort holder;                                      // another program holding the port
  FakeUsbSysfs noNode;                                     // a printer listed whose device node cannot be opened
  const int refusing = ::socket(AF_INET, SOCK_STREAM, 0);  // bound, not listening: a connect is refused
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(kLoopback);
  socklen_t length = sizeof addr;
  ASSERT_EQ(::bind(refusing, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(::getsockname(refusing, reinterpret_cast<sockaddr*>(&addr), &length), 0);
  int error = 0;
  if (GetLink() == Link::Serial) {
    ASSERT_TRUE(holder.Open(pty.SlavePath().toStdString(), error));
  }
  if (GetLink() == Link::Usb) {
    noNode.AddPrinter(0, 2, QStringLiteral("4e7b"), QStringLiteral("0001"), QStringLiteral("a1b2c3"), QString());
    dlg.Usb().SetDeviceRoots(noNode.SysfsRoot(), noNode.DeviceDir());
  }
  Select(ntohs(addr.sin_port));
  PressOpen();
  ::close(refusing);
}

void FaultMatrix::ConnectNeverCompletes() {
  LoopbackServer silent({.acceptClients = false});
  Select(silent.Port());
  const QString before = dlg.m_strStatus;
  Click(IDC_BUTTON_OPEN);
  PumpFor(100);
  EXPECT_TRUE(dlg.Tcp().IsConnecting());
  EXPECT_EQ(dlg.m_strStatus, before) << "no result yet";
  EXPECT_EQ(HandOver(Pattern(10, 3)), CAsyncSocket::SOCKET_ERROR) << "nothing is sent before the connect";
  clock.Advance(CAsyncSocket::kConnectTimeoutMs);
  EXPECT_TRUE(PumpUntil([&] { return !dlg.Tcp().IsConnecting(); }, kWaitMs));
}

// The UI thread takes nothing while the printer sends five queues' worth
// behind bytes still queued; then it takes bytes again.
void FaultMatrix::QueueOverflows() {
  OpenLink();
  dlg.stalled = true;
  delivered = Bytes(600, 0xEE);
  for (uint8_t byte : delivered) dlg.QueueRead().PutByte(byte);
  const Bytes burst = Pattern(5 * CCommQueue::kCapacity, 4);
  delivered.insert(delivered.end(), burst.begin(), burst.end());
  PrinterSends(burst);
  ASSERT_TRUE(PumpUntil([&] { return dlg.QueueRead().IsFull(); }, kWaitMs));
  // A reader tells the user once the queue has stayed full (on the program's clock).
  if (GetLink() != Link::Tcp) {
    ASSERT_TRUE(PumpUntil([] { return !MessageBoxService::Recorded().isEmpty(); }, kWaitMs));
  }
  dlg.stalled = false;
  dlg.PostMessage(WM_COMM_READ);
  EXPECT_TRUE(Delivered(delivered.size()));
  printer.join();
  EXPECT_TRUE(printerSent);
}

void FaultMatrix::PrinterStopsReading() {
  OpenLink();
  std::atomic<bool> resumed{false};
  const Bytes job = Pattern(256 * 1024, 5);
  if (GetLink() == Link::Tcp) {
    // Small buffers on both ends, so that the job cannot fit into them.
    const int sendBufferBytes = 16384;
    ASSERT_EQ(
        ::setsockopt(dlg.Tcp().Socket().Descriptor(), SOL_SOCKET, SO_SNDBUF, &sendBufferBytes, sizeof sendBufferBytes),
        0);
    server.PauseReading(kPrinterStallTime);
  } else {
    printer = std::thread([&] {
      std::this_thread::sleep_for(kPrinterStallTime);
      resumed = true;
      PrinterReceived(job.size());
    });
  }
  EXPECT_EQ(HandOver(job), static_cast<int>(job.size()));
  if (GetLink() == Link::Tcp) resumed = !server.ReadingPaused();
  EXPECT_TRUE(resumed) << "the send returned before the printer read again";
  if (printer.joinable()) printer.join();
}

void FaultMatrix::ExitWithReaderInABox() {
  OpenLink();
  if (GetLink() == Link::Tcp) {
    // No reader: Exit follows a long send at once.
    const Bytes job = Pattern(300 * 1024, 6);
    ASSERT_EQ(HandOver(job), static_cast<int>(job.size()));
    Click(IDOK);
  } else {
    const Bytes job = Pattern(700, 6);
    ASSERT_EQ(HandOver(job), static_cast<int>(job.size()));
    ASSERT_EQ(PrinterReceived(job.size()), job);
    // The queue stays full, so the reader asks for its box and waits for it.
    ReaderBoxHolder box;
    dlg.stalled = true;
    PrinterSends(Pattern(2000, 7));
    ASSERT_TRUE(PumpUntil([&] { return box.held; }, kWaitMs));
    Click(IDOK);
  }
  EXPECT_EQ(dlg.ModalResult(), IDOK);
  PumpFor(100);  // a box asked for before Exit is not shown after it
}

TEST_P(FaultMatrix, NoCrashNoHangTheStatusShownAndNothingLost) {
  const FaultRow& row = GetParam();
  switch (row.fault) {
    case Fault::DeviceVanishes:
    case Fault::PeerCloses:
    case Fault::PeerResets: FarEndGoes(row.fault); break;
    case Fault::OpenRefused: OpenRefused(); break;
    case Fault::ConnectNeverCompletes: ConnectNeverCompletes(); break;
    case Fault::QueueOverflows: QueueOverflows(); break;
    case Fault::PrinterStopsReading: PrinterStopsReading(); break;
    case Fault::ExitWithReaderInABox: ExitWithReaderInABox(); break;
  }
  if (HasFatalFailure()) return;

  EXPECT_EQ(dlg.m_strStatus, row.status);
  if (dlg.ModalResult() == 0) {
    EXPECT_EQ(dlg.GetDlgItemText(IDC_STATIC_STATUS), row.status);
  }
  EXPECT_EQ(MessageBoxService::Recorded(), row.boxes);
  EXPECT_EQ(dlg.IsLinkOpen(), row.open);
  if (!row.open) {
    EXPECT_FALSE(dlg.Serial().ReaderRunning());
    EXPECT_FALSE(dlg.Usb().ReaderRunning());
    const int sent = dlg.WriteComm({0x1B, 0x40});
    EXPECT_EQ(sent, GetLink() == Link::Tcp ? CAsyncSocket::SOCKET_ERROR : 0);
  }

  const Bytes got = dlg.AllBatches();
  EXPECT_EQ(got.size(), delivered.size());
  EXPECT_TRUE(got == delivered) << "the receive parser got other bytes than the printer sent";
  for (size_t size : dlg.BatchSizes()) EXPECT_LE(size, static_cast<size_t>(CCommQueue::kCapacity));
  const Bytes received = PrinterReceived(handed.size());
  EXPECT_EQ(received.size(), handed.size());
  EXPECT_TRUE(received == handed) << "the printer got other bytes than the link took";
}

INSTANTIATE_TEST_SUITE_P(Links, FaultMatrix, ::testing::ValuesIn(kMatrix),
                         [](const ::testing::TestParamInfo<FaultRow>& row) { return row.param.name; });

}  // namespace
