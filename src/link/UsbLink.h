#pragma once
// The USB link: the first USB printer-class device (found through sysfs,
// checked against the vendor ID of the chosen printer model), its reader
// thread TestUSBReadThread and the signal that stops it. Every
// kReaderPauseMs the reader reads what the printer sent with ReadComm, never
// more than the receive queue has room for (QueueFeeder), queues it and
// reports BytesQueued (also after an empty read). A failed
// read means the cable was pulled: after kLostPauseMs the user is told, and
// the loss is reported once as LinkLost.
//
// Threads: Open, Close, Write, HandleLoss, GetDeviceViaInterface and the
// setters of the device roots and vendor are UI-thread calls; the reader runs
// on its own thread until Close (or Open, which closes first) stops it or a
// read fails. SetReadsHeld and the getters may be called from any thread.
#include <QString>
#include <atomic>
#include <cstdint>
#include <optional>
#include <thread>

#include "link/Link.h"
#include "link/QueueFeeder.h"
#include "link/UsbDiscovery.h"
#include "link/UsbPrinterDevice.h"
#include "platform/StopSignal.h"

class CCommQueue;
class ILinkEvents;

class UsbLink : public ILink {
 public:
  // The pause after every write, which spaces the writes.
  static constexpr uint32_t kWritePauseMs = 10;
  // The reader's pause before each read.
  static constexpr uint32_t kReaderPauseMs = 100;
  // From a failed read to the disconnect message.
  static constexpr uint32_t kLostPauseMs = 1500;
  // What one read asks of the device at most (less when the queue has less room).
  static constexpr int kReadSize = 4096;

  UsbLink(CCommQueue& queue, ILinkEvents& events);
  ~UsbLink() override;

  // Where printers are looked for: <sysfsRoot>/class/usbmisc and <deviceDir>/usb.
  void SetDeviceRoots(const QString& sysfsRoot, const QString& deviceDir);
  // The vendor ID (four upper-case hex digits) the printer must have (m_strUsbId).
  void SetVendorId(const QString& vendorId) { m_strUsbId = vendorId; }
  // Closes a link still open, opens the first printer when its vendor is the
  // one set and starts the reader. Status "USB connection success", or
  // "Unable open the port!" with the reason as tooltip. 1 on success, 0 otherwise.
  int Open() override;
  // Wakes and joins the reader at once, then closes the device.
  void Close() override;
  // One hand-over to the driver (all bytes within
  // CUsbPrinterDevice::kWriteTimeoutMs), then kWritePauseMs (a job's pause:
  // see CJob::Pause). The count the driver took; 0 when not open.
  int Write(const uint8_t* bytes, int length) override;
  bool IsOpen() const override { return m_hUsb.IsOpen(); }
  // Empties the status line and closes the link when the reported loss is current.
  void HandleLoss() override;

  // Opens printer memberIndex (in the order of lpN) when its vendor is the
  // one set; a different vendor raises the PID message box. On failure
  // failureDetail says why for the status tooltip (empty after the box).
  bool GetDeviceViaInterface(int memberIndex, QString& failureDetail);

  // While held (the USB radio is not checked, so another link owns the
  // receive queue) the reader neither reads nor reports: what the printer
  // sends waits in the driver until the hold is lifted. Any thread.
  void SetReadsHeld(bool held) { m_readsHeld = held; }
  // True while the link is open and its reader should run (m_bUsbReading).
  bool IsReading() const { return m_bUsbReading.load() == 1; }
  bool ReaderRunning() const { return m_thread.joinable(); }

 private:
  void StartReader();
  // The reader thread's body.
  void TestUSBReadThread();
  // Reads up to size bytes without waiting: the count, 0 when nothing came,
  // -1 when the read failed (also kept in m_nUsbReadLen). Reader thread.
  int ReadComm(uint8_t* buffer, int size);
  // One read into the queue: waits for room while the queue is full and the
  // printer has sent more; then ReadComm of what fits. Its result, or
  // nullopt when stop fired meanwhile.
  std::optional<int> ReadIntoQueue();
  void ReportLoss();

  ILinkEvents& m_events;
  QueueFeeder m_feeder;
  QString m_strUsbId;
  CUsbDiscovery m_usbDiscovery;
  CUsbPrinterDevice m_hUsb;
  std::thread m_thread;
  CStopSignal m_stop;                       // wakes and ends the reader
  std::atomic<int32_t> m_bUsbReading{0};    // set by Open, cleared by Close and by the reader on a failed read
  int32_t m_nUsbReadLen = 0;                // the last read result; reader thread only
  std::atomic<bool> m_readsHeld{true};      // written by the UI thread, read by the reader
  std::atomic<bool> m_lossReported{false};  // set by the reader, taken by HandleLoss, cleared by Close
};
