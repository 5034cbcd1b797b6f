#pragma once
// The node of a USB printer-class device (/dev/usb/lpN of the kernel's usblp
// driver), opened for non-blocking reads and writes. It reads, writes and
// reports; the dialog runs the reader thread and wires the link to controls.
//
// Concurrency: one reader thread may call Read while the UI thread calls
// Write. Open and Close are UI-thread calls; Close must only run once the
// reader has stopped (the dialog joins it first).
#include <atomic>
#include <cstdint>
#include <string>

class CUsbPrinterDevice {
 public:
  CUsbPrinterDevice() = default;
  ~CUsbPrinterDevice();
  CUsbPrinterDevice(const CUsbPrinterDevice&) = delete;
  CUsbPrinterDevice& operator=(const CUsbPrinterDevice&) = delete;

  // Opens path for reading and writing, non-blocking, without making it a
  // controlling terminal. The driver lets one program at a time open a
  // printer (EBUSY for a second). False with errno in error on failure.
  bool Open(const std::string& path, int& error);
  void Close();
  bool IsOpen() const { return m_fd.load() >= 0; }

  // Hands all bytes to the driver, waiting while it is busy with earlier ones
  // (at most kWriteTimeoutMs plus 1 ms per byte; during a job see FdWriter):
  // the count it took, fewer when the device failed or stalled, 0 when not open.
  int Write(const uint8_t* bytes, int length);
  static constexpr int kWriteTimeoutMs = 5000;
  // Reads up to size bytes without waiting: the count; 0 when nothing has
  // arrived; -1 when the read failed or the device has gone (unplugged:
  // usblp fails reads with ENODEV; a terminal standing in for the device
  // reports a hang-up), and when not open.
  int Read(uint8_t* buffer, int size);
  // Whether the device reports a hang-up or an error without being read
  // (true when not open). Either thread.
  bool HungUp() const;
  // Whether a read now would return at once with bytes, or fail (false when
  // not open). Does not read. Either thread.
  bool HasInput() const;

 private:
  std::atomic<int> m_fd{-1};
};
