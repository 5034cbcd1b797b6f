// The USB link end to end: a fake sysfs tree lists one printer whose node is
// the slave of a pseudo-terminal; the test plays the printer on the master.
// Waits are bounded generously; the times measured are printed, not asserted.
#include <gtest/gtest.h>

#include <unistd.h>
#include <thread>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <functional>

#include "FakeUsbSysfs.h"
#include "PseudoTerminal.h"
#include "Pump.h"
#include "app/QD47_TESTDlg.h"
#include "link/LinkMessages.h"
#include "platform/MessageBoxService.h"
#include "platform/MessageEvent.h"
#include "resources/Resources.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWaitMs = 5000;
const QString kLostText = QStringLiteral("Disconnect the USB communication. Connect the USB port again!");

long ElapsedMs(Clock::time_point since) {
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

// Counts the WM_COMM_READ messages delivered to the dialog.
class CommReadCounter : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == MessageEvent::EventType() && static_cast<MessageEvent*>(event)->Message() == WM_COMM_READ)
      ++count;
    return false;
  }
  int count = 0;
};

class UsbLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(printer.IsOpen());
    ASSERT_TRUE(tree.IsValid());
    tree.AddPrinter(0, 2, QStringLiteral("4e7b"), QStringLiteral("0001"), QStringLiteral("a1b2c3"),
                    printer.SlavePath());
    ASSERT_TRUE(dlg.Create());
    dlg.Usb().SetDeviceRoots(tree.SysfsRoot(), tree.DeviceDir());
    dlg.GetSafeHwnd()->installEventFilter(&posts);
    SelectRadio(IDC_RADIO_USB);
    MessageBoxService::ClearRecorded();
  }
  // As the operator's click: checks the radio and runs its handler.
  void SelectRadio(int id) { qobject_cast<QAbstractButton*>(dlg.GetDlgItem(id))->click(); }
  void Open() {
    dlg.OnBnClickedOpen();
    ASSERT_EQ(dlg.m_strStatus, QStringLiteral("USB connection success"));
  }
  // Every byte the parser has listed so far ("Rev nn :  01 02 ..." lines), in order.
  QByteArray ListedBytes() const {
    QByteArray bytes;
    QListWidget* list = dlg.ListBox(IDC_LIST_RECV);
    for (int i = 0; list && i < list->count(); ++i)
      for (const QString& hex :
           list->item(i)->text().section(QLatin1Char(':'), 1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        bytes.append(static_cast<char>(hex.toUInt(nullptr, 16)));
    return bytes;
  }
  // File descriptors of this process open on the printer's node.
  int OpenNodeCount() const {
    int count = 0;
    const QString node = QFileInfo(printer.SlavePath()).canonicalFilePath();
    for (const QFileInfo& fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files))
      if (fd.symLinkTarget() == node) ++count;
    return count;
  }
  int Write(const QByteArray& bytes) {
    return dlg.WriteComm(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<int>(bytes.size()));
  }

  PseudoTerminal printer;
  FakeUsbSysfs tree;
  CQD47_TESTDlg dlg;
  CommReadCounter posts;
};

TEST_F(UsbLinkTest, OpenedLinkCarriesBytesBothWays) {
  Open();
  EXPECT_TRUE(dlg.IsLinkOpen());
  EXPECT_TRUE(dlg.Usb().ReaderRunning());

  const QByteArray command = QByteArray::fromHex("1b401b1c2b01000000");
  EXPECT_EQ(Write(command), command.size());
  EXPECT_EQ(printer.Receive(command.size(), kWaitMs).toHex(' '), command.toHex(' '));

  const QByteArray reply = QByteArray::fromHex("021b7e33414243");
  const auto sent = Clock::now();
  ASSERT_TRUE(printer.Send(reply));
  EXPECT_TRUE(PumpUntil([&] { return ListedBytes() == reply; }, kWaitMs)) << ListedBytes().toHex(' ').data();
  std::printf("[ measured ] printer reply listed after %ld ms\n", ElapsedMs(sent));
  EXPECT_GE(dlg.m_nCount, reply.size());
}

TEST_F(UsbLinkTest, ALargeSendIsHandedOverWhole) {
  // The device takes a large write in pieces and is busy in between.
  Open();
  QByteArray job(200000, '\0');
  for (int i = 0; i < job.size(); ++i) job[i] = static_cast<char>(i % 251);
  QByteArray got;
  std::thread printerSide([&] { got = printer.Receive(job.size(), kWaitMs); });
  EXPECT_EQ(Write(job), job.size());
  printerSide.join();
  EXPECT_EQ(got.size(), job.size());
  EXPECT_TRUE(got == job);
}

TEST_F(UsbLinkTest, RepliesLongerThanTheQueueArriveWholeWithoutABox) {
  // The reader takes what the queue has room for in each pass and leaves the
  // rest in the driver for the next one.
  Open();
  for (int length : {1023, 1024, 3000}) {
    SCOPED_TRACE(length);
    dlg.OnBnClickedReset();
    QByteArray reply(length, '\0');
    for (int i = 0; i < length; ++i) reply[i] = static_cast<char>((i * 7 + length) % 251);
    ASSERT_TRUE(printer.SendAll(reply, kWaitMs));
    EXPECT_TRUE(PumpUntil([&] { return ListedBytes().size() >= length; }, kWaitMs)) << ListedBytes().size();
    EXPECT_TRUE(ListedBytes() == reply);
  }
  EXPECT_TRUE(MessageBoxService::Recorded().isEmpty()) << MessageBoxService::Recorded().join('|').toStdString();
}

TEST_F(UsbLinkTest, ReaderPostsAfterEmptyReadsToo) {
  Open();
  EXPECT_TRUE(PumpUntil([&] { return posts.count >= 3; }, kWaitMs));
  EXPECT_TRUE(ListedBytes().isEmpty());
}

TEST_F(UsbLinkTest, PulledCableReportsAndClosesTheLink) {
  Open();
  const auto pulled = Clock::now();
  printer.CloseMaster();
  long messageMs = -1;
  ASSERT_TRUE(PumpUntil(
      [&] {
        if (messageMs < 0 && MessageBoxService::Recorded().contains(kLostText)) messageMs = ElapsedMs(pulled);
        return !dlg.Usb().IsOpen();
      },
      kWaitMs));
  std::printf("[ measured ] disconnect message after %ld ms, link closed after %ld ms\n", messageMs, ElapsedMs(pulled));
  EXPECT_EQ(MessageBoxService::Recorded(), QStringList{kLostText});
  EXPECT_EQ(dlg.m_strStatus, QString());
  EXPECT_EQ(dlg.GetDlgItemText(IDC_STATIC_STATUS), QString());
  EXPECT_FALSE(dlg.IsLinkOpen());
  EXPECT_FALSE(dlg.Usb().IsReading());
  EXPECT_FALSE(dlg.Usb().ReaderRunning());
  EXPECT_EQ(Write(QByteArray::fromHex("1b40")), 0);
}

TEST_F(UsbLinkTest, CloseStopsTheReaderAndNothingIsPostedAfter) {
  Open();
  ASSERT_TRUE(PumpUntil([&] { return posts.count >= 1; }, kWaitMs));
  const auto closing = Clock::now();
  dlg.OnBnClickedClose();
  std::printf("[ measured ] Close returned after %ld ms\n", ElapsedMs(closing));
  EXPECT_EQ(dlg.m_strStatus, QStringLiteral("USB Disconnection"));
  EXPECT_FALSE(dlg.Usb().ReaderRunning());
  EXPECT_FALSE(dlg.Usb().IsOpen());
  EXPECT_EQ(OpenNodeCount(), 1);  // only the test's own end

  QCoreApplication::sendPostedEvents();  // what the reader posted before it stopped
  posts.count = 0;
  ASSERT_TRUE(printer.Send(QByteArray::fromHex("0102")));
  PumpFor(400);
  EXPECT_EQ(posts.count, 0);
  EXPECT_TRUE(ListedBytes().isEmpty());
  EXPECT_EQ(Write(QByteArray::fromHex("1b40")), 0);
  EXPECT_TRUE(MessageBoxService::Recorded().isEmpty());
}

TEST_F(UsbLinkTest, SecondOpenReplacesTheFirstLink) {
  Open();
  Open();
  EXPECT_EQ(OpenNodeCount(), 2);  // the test's end and one link
  const QByteArray reply = QByteArray::fromHex("0a0b0c");
  ASSERT_TRUE(printer.Send(reply));
  EXPECT_TRUE(PumpUntil([&] { return ListedBytes().size() >= reply.size(); }, kWaitMs));
  PumpFor(300);
  EXPECT_EQ(ListedBytes(), reply);
}

TEST_F(UsbLinkTest, ReaderWaitsWhileAnotherRadioIsChecked) {
  Open();
  SelectRadio(IDC_RADIO_TCPIP);
  QCoreApplication::sendPostedEvents();
  PumpFor(300);  // a pass that may have begun before the switch ends
  QCoreApplication::sendPostedEvents();
  posts.count = 0;
  const QByteArray reply = QByteArray::fromHex("313233");
  ASSERT_TRUE(printer.Send(reply));
  PumpFor(400);
  EXPECT_EQ(posts.count, 0);
  EXPECT_TRUE(ListedBytes().isEmpty());

  SelectRadio(IDC_RADIO_USB);
  EXPECT_TRUE(PumpUntil([&] { return ListedBytes() == reply; }, kWaitMs)) << ListedBytes().toHex(' ').data();
}

TEST_F(UsbLinkTest, SerialReaderKeepsItsBytesWhileUsbRadioIsChecked) {
  PseudoTerminal serialPrinter;
  ASSERT_TRUE(serialPrinter.IsOpen());
  SelectRadio(IDC_RADIO_SERIAL);
  dlg.AddSerialPort(serialPrinter.SlavePath());
  dlg.OnBnClickedOpen();
  ASSERT_EQ(dlg.m_strStatus, QStringLiteral("Success"));

  SelectRadio(IDC_RADIO_USB);
  const QByteArray reply = QByteArray::fromHex("4142");
  ASSERT_TRUE(serialPrinter.Send(reply));
  PumpFor(600);  // several passes of the serial reader
  EXPECT_TRUE(ListedBytes().isEmpty());
  EXPECT_EQ(dlg.m_strStatus, QStringLiteral("Success"));  // not taken for a lost port

  SelectRadio(IDC_RADIO_SERIAL);
  EXPECT_TRUE(PumpUntil([&] { return ListedBytes() == reply; }, kWaitMs)) << ListedBytes().toHex(' ').data();
  dlg.CloseComm();
}

}  // namespace
