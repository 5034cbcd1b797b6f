#include "link/UsbLink.h"

#include <cerrno>
#include <system_error>

#include "link/LinkError.h"
#include "link/LinkEvents.h"
#include "platform/Clock.h"
#include "platform/Job.h"
#include "platform/MessageBoxService.h"
#include "platform/Trace.h"

namespace {

const char* const kUsbWrongPidText = "USB프린터 PID가 틀립니다. 펌웨어 다시 확인바랍니다!!!";
const char* const kUsbLostText = "Disconnect the USB communication. Connect the USB port again!";

}  // namespace

UsbLink::UsbLink(CCommQueue& queue, ILinkEvents& events) : m_events(events), m_feeder(queue, events) {}

UsbLink::~UsbLink() { Close(); }

void UsbLink::SetDeviceRoots(const QString& sysfsRoot, const QString& deviceDir) {
  m_usbDiscovery.SetRoots(sysfsRoot, deviceDir);
}

int UsbLink::Open() {
  // The driver lets a printer be opened once at a time, and only one link may
  // be in use: an open USB link goes before the printer is looked for again.
  Close();
  Trace("USB_Connection -1\n");
  QString failure;
  const bool opened = GetDeviceViaInterface(0, failure);
  Trace("USB_Connection -2\n");
  if (!opened) {
    Trace("DGPCI Device Open failed\n");
    m_events.StatusChanged(QStringLiteral("Unable open the port!"), failure);
    return 0;
  }
  m_events.StatusChanged(QStringLiteral("USB connection success"), {});
  m_bUsbReading = 1;
  Trace("Open Success -1\n");
  StartReader();
  Trace("Open Success -2\n");
  return 1;
}

bool UsbLink::GetDeviceViaInterface(int memberIndex, QString& failureDetail) {
  Trace("GetDeviceViaInterface -1\n");
  Trace("GetDeviceViaInterface -2\n");
  failureDetail = LinkError::Describe(ENOENT, m_usbDiscovery.NodePath(QStringLiteral("lp*")));
  QStringList printers;
  if (!m_usbDiscovery.PrinterNames(printers)) {
    Trace("No HDEVINFO available for this GUID\n");
    return false;
  }
  Trace("GetDeviceViaInterface -3\n");
  // Only this one printer is considered, even when a later one would match.
  if (memberIndex < 0 || memberIndex >= printers.size()) {
    Trace("No SP_INTERFACE_DEVICE_DATA available for this GUID instance\n");
    return false;
  }
  const QString name = printers[memberIndex];
  failureDetail = LinkError::Describe(ENODEV, m_usbDiscovery.ClassDir() + QLatin1Char('/') + name);
  Trace("GetDeviceViaInterface -4\n");
  const QString usbDevice = m_usbDiscovery.UsbDeviceDir(name);
  if (usbDevice.isEmpty()) return false;
  Trace("GetDeviceViaInterface -5\n");
  UsbDeviceFields fields;
  if (!CUsbDiscovery::ReadFields(usbDevice, fields)) return false;
  const QString node = m_usbDiscovery.NodePath(name);
  Trace("Symbolic link is : %s\n", qPrintable(node));
  if (fields.busClass != QLatin1String("USB") || fields.vendor != m_strUsbId) {
    failureDetail.clear();
    AfxMessageBox(QString::fromUtf8(kUsbWrongPidText));
    return false;
  }
  Trace("DevicePath: %s", qPrintable(node));
  int error = 0;
  if (!m_hUsb.Open(node.toStdString(), error)) {
    failureDetail = LinkError::Describe(error, node);
    return false;
  }
  failureDetail.clear();
  return true;
}

void UsbLink::StartReader() {
  m_stop.Reset();
  try {
    m_thread = std::thread([this] { TestUSBReadThread(); });
  } catch (const std::system_error&) {
    // The link stays open without a reader, as when the thread could not be created.
    Trace("TestUSBReadThread could not start\n");
  }
}

void UsbLink::Close() {
  // Wakes the reader wherever it waits (pause, message box), joins it, then
  // closes the device it was reading.
  m_bUsbReading = 0;
  m_stop.Stop();
  if (m_thread.joinable()) m_thread.join();
  m_hUsb.Close();
  m_lossReported = false;
}

int UsbLink::Write(const uint8_t* bytes, int length) {
  // One hand-over to the driver without waiting for the printer; the pause spaces the writes.
  const int written = m_hUsb.Write(bytes, length);
  CJob::Pause(kWritePauseMs);
  Trace("WriteComm data: %d\n", length);
  return written;
}

void UsbLink::HandleLoss() {
  if (!m_lossReported.exchange(false) || !m_hUsb.IsOpen()) return;
  m_events.StatusChanged(QString(), QString());
  Close();
  m_events.LinkDown(*this);
}

void UsbLink::TestUSBReadThread() {
  if (!m_bUsbReading) {
    Trace("TestUSBReadThread - 7\n");
    return;
  }
  while (!Clock::Current().SleepUnless(kReaderPauseMs, m_stop)) {
    // While another transport's radio is checked its link owns the receive
    // queue: the reader neither reads nor reports, and what the printer sends
    // waits in the driver until the USB radio is checked again.
    if (m_readsHeld) continue;
    Trace("TestUSBReadThread - 2\n");
    const std::optional<int> read = ReadIntoQueue();
    if (!read) break;
    Trace("TestUSBReadThread - 3\n");
    const int count = *read;
    Trace("TestUSBReadThread: bulk read %d bytes\n", count);
    if (count < 0) {
      // The printer is gone (cable pulled): tell the user, then let the UI
      // thread empty the status line and close the link.
      Trace("TestUSBReadThread - 4\n");
      m_bUsbReading = 0;
      if (Clock::Current().SleepUnless(kLostPauseMs, m_stop)) break;
      MessageBoxService::ShowFromWorker(QString::fromLatin1(kUsbLostText), m_stop);
      if (!m_stop.Stopped()) ReportLoss();
    } else {
      Trace("TestUSBReadThread - 5\n");
      m_events.BytesQueued();
      if (count > 0) continue;
    }
    Trace("TestUSBReadThread - 6\n");
    if (!m_bUsbReading) break;
  }
  Trace("TestUSBReadThread - 7\n");
}

void UsbLink::ReportLoss() {
  m_lossReported = true;
  m_events.LinkLost(*this);
}

std::optional<int> UsbLink::ReadIntoQueue() {
  // What the queue cannot take yet stays in the driver until it has room.
  if (m_feeder.IsFull() && m_hUsb.HasInput() && !m_feeder.WaitForRoom(m_stop)) return std::nullopt;
  m_nUsbReadLen = 0;  // stays 0 when the full queue leaves the device unread
  return m_feeder.Read(kReadSize, [this](uint8_t* buffer, int size) { return ReadComm(buffer, size); });
}

int UsbLink::ReadComm(uint8_t* buffer, int size) {
  m_nUsbReadLen = 0;
  const int result = m_hUsb.Read(buffer, size);
  // A read that returns nothing at once is as a pending read: nothing yet (the
  // next pass asks again), or a device that hung up meanwhile. A read is
  // never left in progress, so there is no incomplete wait to repeat.
  if (result <= 0) Trace("ReadComm - 1\n");
  const bool hungUp = result < 0 && m_hUsb.HungUp();
  if (result == 0 || hungUp) Trace("ReadComm - 2\n");
  if (hungUp) Trace("Readcomm error reading\n");
  if (result < 0 && !hungUp) Trace("error 2 : dwReturn = -1\n");
  Trace("Read data: %d\n", result);
  m_nUsbReadLen = result;
  return result;
}
