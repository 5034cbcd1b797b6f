#pragma once
// The printer at the far end of one of the main dialog's links, played by a
// benchmark: it opens the dialog's link of its kind to an end of its own (a
// TCP server on 127.0.0.1, a pseudo-terminal as the serial port, a
// pseudo-terminal behind a fake sysfs tree as the USB printer), counts what
// the program sends and when it reached the printer, and sends replies.
//
// A pseudo-terminal has no baud rate: for the serial link the printer end
// takes the bytes off as a UART on a real line would, one byte per 10 bit
// times at the dialog's default 57,600 baud, so the program's writes meet
// the same back-pressure, and a byte counts as delivered when its last bit
// is on the wire.
//
// Threads: every member is for the thread that runs the dialog, except Reply,
// which any one thread at a time may call; the end reads on a thread of its own.
#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "BenchFigures.h"
#include "printer-bytes/ByteBlock.h"

class CQD47_TESTDlg;
class FakeUsbSysfs;
class LoopbackServer;
class PseudoTerminal;

class BenchPrinter {
 public:
  enum class Kind { Tcp, Serial, Usb };
  static constexpr Kind kKinds[] = {Kind::Tcp, Kind::Serial, Kind::Usb};
  // The dialog's default serial speed and the bits a byte takes on the line (start, 8 data, stop).
  static constexpr uint32_t kSerialBaud = 57600;
  static constexpr uint32_t kBitsPerByte = 10;
  // The longest a wait for the program or for the printer end lasts.
  static constexpr std::chrono::seconds kWaitBound{30};

  // Opens the dialog's link of this kind to a new printer end; see IsOpen.
  BenchPrinter(Kind kind, CQD47_TESTDlg& dlg);
  // Closes the dialog's links, then the printer end.
  ~BenchPrinter();
  BenchPrinter(const BenchPrinter&) = delete;
  BenchPrinter& operator=(const BenchPrinter&) = delete;

  // True once the dialog's link is open (its status line said so).
  bool IsOpen() const { return m_open; }
  // The dialog's status line after the Open, to say why it failed.
  const QString& OpenStatus() const { return m_status; }
  Kind GetKind() const { return m_kind; }
  static const char* Name(Kind kind);

  // The pause a link of this kind makes after a send of length bytes, in ms:
  // length / 12 for TCP/IP, 10 for USB, none for serial.
  static double SendPauseMs(Kind kind, size_t length);
  // The time length bytes take on the wire, in ms: none on loopback TCP/IP
  // and the fake USB printer.
  static double WireMs(Kind kind, size_t length);

  // Opens the dialog's TCP/IP link to 127.0.0.1:port (never another address)
  // and waits for the connect's result, at most kWaitBound. True when connected.
  static bool ConnectTcp(CQD47_TESTDlg& dlg, uint16_t port);

  // Bytes that reached the printer so far.
  size_t BytesDelivered() const;
  // Waits until total bytes have reached the printer (at most kWaitBound) and
  // returns the later of the call and the moment the last of them arrived;
  // nullopt when they did not come in time.
  std::optional<bench::SteadyClock::time_point> WaitForDelivered(size_t total);
  // Sends bytes to the program now; returns the moment just before the write
  // (nullopt when it failed).
  std::optional<bench::SteadyClock::time_point> Reply(const ByteBlock& bytes);

 private:
  void OpenTcp();
  void OpenSerial();
  void OpenUsb();
  // The reading thread of a pseudo-terminal end.
  void ReadTerminal();

  Kind m_kind;
  CQD47_TESTDlg& m_dlg;
  bool m_open = false;
  QString m_status;
  std::unique_ptr<LoopbackServer> m_server;    // Tcp
  std::unique_ptr<PseudoTerminal> m_terminal;  // Serial, Usb
  std::unique_ptr<FakeUsbSysfs> m_sysfs;       // Usb
  std::thread m_reader;                        // Serial, Usb
  std::atomic<bool> m_stop{false};
  // Protects the two counts below; signalled on every change. Written by the reader.
  mutable std::mutex m_mutex;
  std::condition_variable m_changed;
  size_t m_delivered = 0;
  bench::SteadyClock::time_point m_deliveredAt;
};
