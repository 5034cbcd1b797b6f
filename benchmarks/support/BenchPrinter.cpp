#include "BenchPrinter.h"

#include <netinet/in.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <algorithm>

#include "FakeUsbSysfs.h"
#include "LoopbackServer.h"
#include "PseudoTerminal.h"
#include "app/QD47_TESTDlg.h"
#include "link/TcpLink.h"
#include "link/UsbLink.h"
#include "resources/Resources.h"

using bench::SteadyClock;

namespace {

// How long the terminal reader waits for bytes before it looks at its stop flag.
constexpr int kReadPollMs = 100;
// How much line time the serial end keeps in hand (about 58 bytes at 57,600 baud).
constexpr auto kTransmitAheadTime = std::chrono::milliseconds(10);

void ClickRadio(CQD47_TESTDlg& dlg, int id) { qobject_cast<QAbstractButton*>(dlg.GetDlgItem(id))->click(); }

}  // namespace

BenchPrinter::BenchPrinter(Kind kind, CQD47_TESTDlg& dlg) : m_kind(kind), m_dlg(dlg) {
  switch (kind) {
    case Kind::Tcp: OpenTcp(); break;
    case Kind::Serial: OpenSerial(); break;
    case Kind::Usb: OpenUsb(); break;
  }
  m_status = dlg.m_strStatus;
}

BenchPrinter::~BenchPrinter() {
  m_dlg.CloseAllLinks();
  m_stop = true;
  if (m_reader.joinable()) m_reader.join();
}

const char* BenchPrinter::Name(Kind kind) {
  switch (kind) {
    case Kind::Tcp: return "TCP loopback";
    case Kind::Serial: return "serial (pty, 57,600 baud)";
    case Kind::Usb: return "USB (fake sysfs)";
  }
  return "";
}

double BenchPrinter::SendPauseMs(Kind kind, size_t length) {
  switch (kind) {
    case Kind::Tcp: return static_cast<double>(length / TcpLink::kBytesPerPauseMs);
    case Kind::Serial: return 0;
    case Kind::Usb: return UsbLink::kWritePauseMs;
  }
  return 0;
}

double BenchPrinter::WireMs(Kind kind, size_t length) {
  return kind == Kind::Serial ? static_cast<double>(length) * kBitsPerByte * 1000.0 / kSerialBaud : 0;
}

bool BenchPrinter::ConnectTcp(CQD47_TESTDlg& dlg, uint16_t port) {
  ClickRadio(dlg, IDC_RADIO_TCPIP);
  dlg.m_dwIpAddress = INADDR_LOOPBACK;
  dlg.m_nTcpPort = port;
  dlg.UpdateData(false);
  if (dlg.GetIpAddress(IDC_IPADDRESS) != INADDR_LOOPBACK) return false;  // never dial off loopback
  dlg.OnBnClickedOpen();
  dlg.Tcp().WaitForConnectResult(static_cast<int>(std::chrono::milliseconds(kWaitBound).count()));
  return dlg.Tcp().IsOpen();
}

void BenchPrinter::OpenTcp() {
  m_server = std::make_unique<LoopbackServer>();
  m_open = ConnectTcp(m_dlg, m_server->Port()) && m_server->WaitForClients(1, kWaitBound);
}

void BenchPrinter::OpenSerial() {
  m_terminal = std::make_unique<PseudoTerminal>();
  if (!m_terminal->IsOpen()) return;
  m_reader = std::thread([this] { ReadTerminal(); });
  ClickRadio(m_dlg, IDC_RADIO_SERIAL);
  m_dlg.AddSerialPort(m_terminal->SlavePath());
  m_dlg.OnBnClickedOpen();
  m_open = m_dlg.m_strStatus == QStringLiteral("Success");
}

void BenchPrinter::OpenUsb() {
  m_terminal = std::make_unique<PseudoTerminal>();
  m_sysfs = std::make_unique<FakeUsbSysfs>();
  if (!m_terminal->IsOpen() || !m_sysfs->IsValid()) return;
  m_sysfs->AddPrinter(0, 1, QStringLiteral("4e7b"), QStringLiteral("0001"), {}, m_terminal->SlavePath());
  m_reader = std::thread([this] { ReadTerminal(); });
  m_dlg.Usb().SetDeviceRoots(m_sysfs->SysfsRoot(), m_sysfs->DeviceDir());
  ClickRadio(m_dlg, IDC_RADIO_USB);
  m_dlg.OnBnClickedOpen();
  m_open = m_dlg.m_strStatus == QStringLiteral("USB connection success");
}

void BenchPrinter::ReadTerminal() {
  // The serial line: each byte ends kBitsPerByte bit times after the one before
  // it, or after its own arrival when the line was idle. The reader takes more
  // off the terminal only shortly before the line has sent what it took (as a
  // UART's transmit buffer asks the driver for more), so the program meets the
  // line's back-pressure and a late wake-up of this thread does not leave the
  // line idle.
  const auto byteTime = std::chrono::duration_cast<SteadyClock::duration>(
      std::chrono::duration<double, std::micro>(m_kind == Kind::Serial ? 1e6 * kBitsPerByte / kSerialBaud : 0));
  SteadyClock::time_point lineFree;
  while (!m_stop) {
    const QByteArray got = m_terminal->Receive(1, kReadPollMs);
    if (got.isEmpty()) continue;
    lineFree = std::max(lineFree, SteadyClock::now()) + byteTime * got.size();
    {
      std::lock_guard lock(m_mutex);
      m_delivered += static_cast<size_t>(got.size());
      m_deliveredAt = lineFree;
    }
    m_changed.notify_all();
    std::this_thread::sleep_until(lineFree - kTransmitAheadTime);
  }
}

size_t BenchPrinter::BytesDelivered() const {
  if (m_server) return m_server->Received(0).size();
  std::lock_guard lock(m_mutex);
  return m_delivered;
}

std::optional<SteadyClock::time_point> BenchPrinter::WaitForDelivered(size_t total) {
  const auto called = SteadyClock::now();
  if (m_server) {
    if (!m_server->WaitForReceived(0, total, kWaitBound)) return std::nullopt;
    return SteadyClock::now();
  }
  std::unique_lock lock(m_mutex);
  if (!m_changed.wait_for(lock, kWaitBound, [&] { return m_delivered >= total; })) return std::nullopt;
  const auto at = m_deliveredAt;
  lock.unlock();
  std::this_thread::sleep_until(at);
  return std::max(called, at);
}

std::optional<SteadyClock::time_point> BenchPrinter::Reply(const ByteBlock& bytes) {
  const auto at = SteadyClock::now();
  const bool sent = m_server ? m_server->Send(bytes)
                             : m_terminal->Send(QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                                           static_cast<qsizetype>(bytes.size())));
  if (!sent) return std::nullopt;
  return at;
}
