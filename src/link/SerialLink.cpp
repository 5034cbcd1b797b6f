#include "link/SerialLink.h"

#include <system_error>

#include "link/LinkError.h"
#include "link/LinkEvents.h"
#include "platform/Clock.h"
#include "platform/MessageBoxService.h"

SerialLink::SerialLink(CCommQueue& queue, ILinkEvents& events) : m_events(events), m_feeder(queue, events) {}

SerialLink::~SerialLink() { Close(); }

int SerialLink::Open() {
  StopReader();
  m_lossReported = false;  // a loss of the port opened before is no longer news
  m_strPortPath = m_settings.path;
  const std::string path = m_settings.path.toStdString();
  int error = 0;
  if (!m_port.Open(path, error)) {
    m_hComm = -1;
    m_events.StatusChanged(QStringLiteral("Unable to open the port"), LinkError::Describe(error, m_settings.path));
    return 0;
  }
  m_hComm = 1;
  if (!m_port.Configure(m_settings.baudRate, m_settings.byteSize, m_settings.parity, m_settings.stopBits, error)) {
    // A port that rejects its settings is closed again, not left half-open.
    m_port.Close();
    m_events.StatusChanged(QStringLiteral("Unable to open the port"), LinkError::Describe(error, m_settings.path));
    return 0;
  }
  m_stop.Reset();
  try {
    m_thread = std::thread([this] { ThreadWatchComm(); });
  } catch (const std::system_error&) {
    // No reader can run: the port is closed again and the status line keeps its text.
    Close();
    return 0;
  }
  m_events.StatusChanged(QStringLiteral("Success"), {});
  return 1;
}

void SerialLink::Close() {
  StopReader();
  m_port.Close();
  m_lossReported = false;
}

void SerialLink::StopReader() {
  // Wakes the reader wherever it waits (port, pause, message box) and joins it.
  m_stop.Stop();
  if (m_thread.joinable()) m_thread.join();
}

int SerialLink::Write(const uint8_t* bytes, int length) { return m_port.Write(bytes, length); }

void SerialLink::HandleLoss() {
  // A serial device that vanished is closed as by Close.
  if (!m_lossReported.exchange(false) || !m_port.IsOpen()) return;
  Close();
  m_events.LinkDown(*this);
  m_events.StatusChanged(QStringLiteral("Close Port"), {});
}

int SerialLink::ReadComm(uint8_t* buffer, int size) {
  const int pending = m_port.PendingInput();
  if (pending == 0) return 0;
  return pending < 0 ? -1 : m_port.Read(buffer, size);
}

bool SerialLink::DrainPort() {
  // While another link owns the queue, what arrived waits in the driver.
  while (!m_readsHeld) {
    if (m_feeder.IsFull()) {
      // What the queue cannot take yet stays in the driver until it has room.
      if (m_port.PendingInput() == 0 || !m_feeder.WaitForRoom(m_stop)) return true;
      continue;
    }
    const int n =
        m_feeder.Read(CCommQueue::kCapacity, [this](uint8_t* buffer, int size) { return ReadComm(buffer, size); });
    if (n <= 0) return n == 0;
  }
  return true;
}

void SerialLink::ThreadWatchComm() {
  if (m_stop.WakeFd() < 0) {
    MessageBoxService::ShowFromWorker(QStringLiteral("Error while creating ThreadWatchComm, ") + m_strPortPath, m_stop);
    return;
  }
  bool gone = false;
  // The reader runs until its own link is closed: closing or losing another
  // transport's link leaves an open serial port reading.
  while (!m_stop.Stopped() && !gone) {
    const CSerialPort::WaitResult wait = m_port.WaitForInput(m_stop);
    if (wait == CSerialPort::WaitResult::Stopped) break;
    gone = wait == CSerialPort::WaitResult::Gone;
    if (gone) break;
    // Let a burst of characters arrive before reading them.
    if (Clock::Current().SleepUnless(kSettlePauseMs, m_stop)) break;
    gone = !DrainPort();
    if (m_stop.Stopped()) return;  // closing: nothing more to report
    m_events.BytesQueued();
  }
  if (gone) {
    m_lossReported = true;
    m_events.LinkLost(*this);
  }
}
