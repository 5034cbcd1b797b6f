#pragma once
// A serial port on POSIX termios. It reads, writes and reports; the dialog
// wires it to its controls and runs the reader thread.
//
// Concurrency: one reader thread may call WaitForInput/PendingInput/Read while
// the UI thread calls Write. Open, Configure and Close are UI-thread calls;
// Close must only run once the reader has stopped (the dialog joins it first).
#include <atomic>
#include <cstdint>
#include <string>

class CStopSignal;

class CSerialPort {
 public:
  // Write bound, as the port's write timeouts: 1000 ms per byte plus 20 ms.
  static constexpr uint32_t kWriteTimeoutPerByteMs = 1000;
  static constexpr uint32_t kWriteTimeoutConstantMs = 20;
  // Close waits at most this long for output still in the driver to be sent.
  static constexpr int kCloseDrainTimeoutMs = 2000;

  CSerialPort() = default;
  ~CSerialPort();
  CSerialPort(const CSerialPort&) = delete;
  CSerialPort& operator=(const CSerialPort&) = delete;

  // Opens path for reading and writing: no controlling terminal, non-blocking,
  // exclusive (a second open of the same port fails with EBUSY).
  // False with errno in error on failure.
  bool Open(const std::string& path, int& error);
  // Raw mode; baud 9600..115200; data bits 7 or 8; parity 0 none, 1 odd,
  // 2 even; stop bits code 0 one, 2 two; no flow control; both queues flushed.
  // False with errno (EINVAL for a value outside those) on failure.
  bool Configure(uint32_t baudRate, uint8_t byteSize, uint8_t parity, uint8_t stopBits, int& error);
  void Close();
  bool IsOpen() const { return m_fd.load() >= 0; }

  // Writes all bytes, waiting while the port is busy, bounded by the write
  // timeouts (during a job the wait turns the job's event loop, and a cancel
  // ends it once the port takes nothing more: see FdWriter); returns the
  // bytes the port took (0 when not open).
  int Write(const uint8_t* bytes, int length);
  // Bytes waiting in the driver's input queue; -1 on error.
  int PendingInput() const;
  // Reads up to size bytes without blocking: the count, 0 when none, -1 on error.
  int Read(uint8_t* buffer, int size);

  enum class WaitResult { Readable, Stopped, Gone };
  // Blocks until input arrives (Readable), stop fires (Stopped) or the device
  // hangs up or fails with nothing left to read (Gone).
  WaitResult WaitForInput(CStopSignal& stop);

 private:
  static void DrainOutput(int fd);

  std::atomic<int> m_fd{-1};
};
