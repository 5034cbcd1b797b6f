// FontChartBench: wall time of the font chart page's largest chart, GB18030
// all (F7: ESC @, ESC t 255 and 48,384 one-byte sends), over TCP/IP on
// loopback with the real clock, against its floor.
//  - job: the page's F7 handler, from building the chart to its last send
//    handed to the socket (one-byte TCP sends carry no pause, so nothing
//    in the job waits on purpose);
//  - delivered: until a reader on 127.0.0.1 has every byte;
//  - floor: the same sends as bare send() calls on a plain loopback socket,
//    with nothing of the program between them, until its reader has every
//    byte (compare with "delivered").
// Target: the job well under one second. Not a test: it prints figures.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "app/MySheet.h"
#include "app/QD47_TESTDlg.h"
#include "pages/fonts/FontChart.h"
#include "pages/fonts/Page5Font.h"
#include "platform/MessageBoxService.h"
#include "platform/WinApp.h"
#include "resources/Resources.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int kRuns = 5;
constexpr auto kDeliveryBound = std::chrono::seconds(10);

double Ms(SteadyClock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Accepts one connection on 127.0.0.1 and counts every byte read from it.
class LoopbackReader {
 public:
  LoopbackReader() {
    m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(m_listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(m_listenFd, 1);
    ::getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    m_thread = std::thread([this] { Serve(); });
  }
  ~LoopbackReader() {
    ::shutdown(m_listenFd, SHUT_RDWR);
    if (int fd = m_clientFd.load(); fd >= 0) ::shutdown(fd, SHUT_RDWR);
    m_thread.join();
    ::close(m_listenFd);
  }
  uint16_t Port() const { return m_port; }
  size_t BytesRead() const { return m_bytesRead.load(); }
  // Waits until at least count bytes have arrived; returns the moment it saw them.
  SteadyClock::time_point WaitFor(size_t count) const {
    const auto deadline = SteadyClock::now() + kDeliveryBound;
    while (m_bytesRead.load() < count && SteadyClock::now() < deadline) std::this_thread::yield();
    return SteadyClock::now();
  }

 private:
  void Serve() {
    const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return;
    m_clientFd = fd;
    uint8_t buffer[65536];
    for (;;) {
      const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      m_bytesRead += static_cast<size_t>(n);
    }
    m_clientFd = -1;
    ::close(fd);
  }

  int m_listenFd = -1;
  std::atomic<int> m_clientFd{-1};  // written by the serving thread, read at shutdown
  uint16_t m_port = 0;
  std::atomic<size_t> m_bytesRead{0};  // written by the serving thread
  std::thread m_thread;
};

bool Connect(CQD47_TESTDlg& dlg, uint16_t port) {
  dlg.CheckDlgButton(IDC_RADIO_TCPIP, true);
  dlg.OnBnClickedTcpIp();
  dlg.m_dwIpAddress = INADDR_LOOPBACK;
  dlg.m_nTcpPort = port;
  dlg.UpdateData(false);
  if (dlg.GetIpAddress(IDC_IPADDRESS) != INADDR_LOOPBACK) return false;  // never dial off loopback
  dlg.OnBnClickedOpen();
  const auto deadline = SteadyClock::now() + std::chrono::seconds(5);
  while (!dlg.Tcp().Socket().IsConnected() && SteadyClock::now() < deadline)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return dlg.Tcp().Socket().IsConnected();
}

// The chart's sends as bare send() calls on a fresh loopback connection to a
// reader of its own, until the reader has every byte.
double FloorMs(const SendScript& chart) {
  LoopbackReader reader;
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(reader.Port());
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return -1;
  }
  const auto start = SteadyClock::now();
  bool sent = true;
  for (const SendStep& step : chart.Steps()) {
    if (step.kind != SendStep::Kind::Send) continue;
    sent = sent && ::send(fd, step.bytes.data(), step.bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT) > 0;
  }
  const double ms = Ms(reader.WaitFor(chart.ByteCount()) - start);
  ::close(fd);
  return sent ? ms : -1;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  CWinApp app(argc, argv);
  MessageBoxService::SetMode(MessageBoxService::Mode::Record);
  LoopbackReader reader;
  CQD47_TESTDlg dlg(true);
  dlg.Create();
  if (!Connect(dlg, reader.Port())) {
    std::printf("cannot connect to the reader on 127.0.0.1:%u\n", reader.Port());
    return 1;
  }
  CPage5Font* page = dlg.Sheet()->Page<CPage5Font>(5);
  const SendScript chart = FontChart::DoubleByte(DoubleByteChart::Gb18030All);
  std::printf("F7: %zu sends, %zu bytes, %llu ms of pauses\n", chart.SendCount(), chart.ByteCount(),
              static_cast<unsigned long long>(chart.PauseMs()));

  std::vector<double> builds, jobs, delivered, floors;
  for (int run = 1; run <= kRuns; ++run) {
    auto start = SteadyClock::now();
    const SendScript built = FontChart::DoubleByte(DoubleByteChart::Gb18030All);
    builds.push_back(Ms(SteadyClock::now() - start));

    const size_t before = reader.BytesRead();
    start = SteadyClock::now();
    page->OnBnClickedGb18030All();
    const auto end = SteadyClock::now();
    const auto arrived = reader.WaitFor(before + built.ByteCount());
    jobs.push_back(Ms(end - start));
    delivered.push_back(Ms(arrived - start));
    floors.push_back(FloorMs(chart));
    std::printf("run %d: build %.2f ms, job %.1f ms, delivered %.1f ms, floor %.1f ms\n", run, builds.back(),
                jobs.back(), delivered.back(), floors.back());
  }
  const double job = Median(jobs), arrived = Median(delivered), floor = Median(floors);
  std::printf(
      "median: job %.1f ms (target well under 1000 ms), delivered %.1f ms, floor %.1f ms, delivered / floor %.2f\n",
      job, arrived, floor, arrived / floor);
  std::printf("per send: delivered %.2f us, floor %.2f us\n", arrived * 1000 / chart.SendCount(),
              floor * 1000 / chart.SendCount());
  dlg.CloseAllLinks();
  return 0;
}
