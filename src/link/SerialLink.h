#pragma once
// The serial link: a COM port (a POSIX terminal device), its reader thread
// ThreadWatchComm and the signal that stops it. The reader waits for
// received characters, lets a burst arrive (kSettlePauseMs), reads what came
// with ReadComm into the receive queue, never more than the queue has room
// for (QueueFeeder), and reports BytesQueued; a device that vanishes (an
// adapter pulled) is reported once as LinkLost.
//
// Threads: Open, Close, Write, HandleLoss and the setters are UI-thread calls;
// the reader runs on its own thread until Close (or Open, which closes first)
// stops it or its device goes. SetReadsHeld and the getters may be called
// from any thread.
#include <QString>
#include <atomic>
#include <cstdint>
#include <thread>

#include "link/Link.h"
#include "link/QueueFeeder.h"
#include "link/SerialPort.h"
#include "platform/StopSignal.h"

class CCommQueue;
class ILinkEvents;

// The port settings of the next Open, as the dialog's combos give them.
struct SerialSettings {
  QString path;
  uint32_t baudRate = 0;
  uint8_t byteSize = 0;  // 7 or 8
  uint8_t parity = 0;    // 0 none, 1 odd, 2 even
  uint8_t stopBits = 0;  // 0 one stop bit, 2 two
};

class SerialLink : public ILink {
 public:
  // After the first character of a burst, the reader waits this long before reading.
  static constexpr uint32_t kSettlePauseMs = 200;

  SerialLink(CCommQueue& queue, ILinkEvents& events);
  ~SerialLink() override;

  void SetSettings(const SerialSettings& settings) { m_settings = settings; }
  // Closes a port still open, opens and configures the port of the settings
  // and starts the reader. Status "Success", or "Unable to open the port"
  // with the system's reason as tooltip; a port that rejects its settings is
  // closed again. When the reader cannot start, the port is closed and the
  // status line keeps its text. 1 on success, 0 otherwise.
  int Open() override;
  // Stops and joins the reader, then closes the port (output still in the
  // driver is sent first, within CSerialPort::kCloseDrainTimeoutMs).
  void Close() override;
  // All bytes to the port, bounded by the port's write timeouts; the count
  // written, 0 when not open. No pause.
  int Write(const uint8_t* bytes, int length) override;
  bool IsOpen() const override { return m_port.IsOpen(); }
  // Closes the link and sets "Close Port" when the reported loss is current.
  void HandleLoss() override;

  // While held (the USB radio is checked, so the USB link owns the receive
  // queue) the reader leaves what arrives in the driver; it reads it once the
  // hold is lifted. Any thread.
  void SetReadsHeld(bool held) { m_readsHeld = held; }
  // 0 before the first Open, -1 after an Open that could not open the port,
  // 1 after one that could; Close does not reset it.
  intptr_t CommHandle() const { return m_hComm; }
  bool ReaderRunning() const { return m_thread.joinable(); }

 private:
  // The reader thread's body.
  void ThreadWatchComm();
  // Reads up to size bytes of what the driver holds: the count, 0 when it
  // holds nothing, -1 when the port failed. Reader thread.
  int ReadComm(uint8_t* buffer, int size);
  // Moves what the driver holds into the queue while it has room; waits for
  // room while the driver holds more. False when the port failed.
  bool DrainPort();
  void StopReader();

  ILinkEvents& m_events;
  QueueFeeder m_feeder;
  SerialSettings m_settings;
  QString m_strPortPath;  // the path of the last Open (for messages); read by the reader
  intptr_t m_hComm = 0;
  CSerialPort m_port;
  std::thread m_thread;
  CStopSignal m_stop;                       // wakes and ends the reader
  std::atomic<bool> m_readsHeld{false};     // written by the UI thread, read by the reader
  std::atomic<bool> m_lossReported{false};  // set by the reader, taken by HandleLoss, cleared by Close
};
