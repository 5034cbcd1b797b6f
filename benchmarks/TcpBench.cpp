// TcpBench: figures for the TCP/IP link over loopback, with the real clock.
//  (a) reply latency: from a stand-in printer sending a short reply to the
//      receive parser having handled it; median over 200 rounds (target < 2 ms).
//  (b) pacing: the raster job's 23 sends (16 x 1740, 1, 4 x 95, 1, 1 bytes),
//      its wall time divided by the sum of the pauses the sends mandate
//      (length / 12 ms each, 2348 ms in all) (target <= 1.02).
// Not a test: it prints figures and checks nothing.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "app/QD47_TESTDlg.h"
#include "link/LinkMessages.h"
#include "platform/MessageBoxService.h"
#include "platform/WinApp.h"
#include "resources/Resources.h"

namespace {

using SteadyClock = std::chrono::steady_clock;
using Bytes = std::vector<uint8_t>;

constexpr int kLatencyRounds = 200;
constexpr int kPacingRuns = 3;
constexpr auto kReplyDelay = std::chrono::milliseconds(2);  // lets the UI thread settle in its event loop
constexpr int kRoundTimeoutMs = 1000;

// The stand-in printer: accepts one client on 127.0.0.1, reads and counts
// everything it is sent, and sends a reply on request from its own thread.
class BenchPrinter {
 public:
  BenchPrinter() {
    m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(m_listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(m_listenFd, 1);
    ::getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    m_reader = std::thread([this] { Read(); });
    m_replier = std::thread([this] { Reply(); });
  }
  ~BenchPrinter() {
    {
      std::lock_guard lock(m_mutex);
      m_stop = true;
    }
    m_cv.notify_all();
    ::shutdown(m_listenFd, SHUT_RDWR);
    if (m_clientFd >= 0) ::shutdown(m_clientFd, SHUT_RDWR);
    m_reader.join();
    m_replier.join();
    ::close(m_listenFd);
    if (m_clientFd >= 0) ::close(m_clientFd);
  }
  uint16_t Port() const { return m_port; }
  size_t BytesRead() const { return m_bytesRead.load(); }
  SteadyClock::time_point LastByteAt() const {
    return SteadyClock::time_point(SteadyClock::duration(m_lastByteAt.load()));
  }
  // Sends reply after kReplyDelay; SentAt() gives the moment just before the send.
  void ReplySoon(Bytes reply) {
    {
      std::lock_guard lock(m_mutex);
      m_reply = std::move(reply);
      m_replyPending = true;
    }
    m_cv.notify_all();
  }
  SteadyClock::time_point SentAt() const { return SteadyClock::time_point(SteadyClock::duration(m_sentAt.load())); }

 private:
  void Read() {
    m_clientFd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    m_accepted = true;
    m_cv.notify_all();
    uint8_t buffer[65536];
    for (;;) {
      const ssize_t n = ::recv(m_clientFd, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      m_bytesRead += static_cast<size_t>(n);
      m_lastByteAt = SteadyClock::now().time_since_epoch().count();
    }
  }
  void Reply() {
    std::unique_lock lock(m_mutex);
    for (;;) {
      m_cv.wait(lock, [&] { return m_stop || (m_replyPending && m_accepted); });
      if (m_stop) return;
      m_replyPending = false;
      m_cv.wait_for(lock, kReplyDelay, [&] { return m_stop; });
      m_sentAt = SteadyClock::now().time_since_epoch().count();
      [[maybe_unused]] auto n = ::send(m_clientFd, m_reply.data(), m_reply.size(), MSG_NOSIGNAL);
    }
  }

  int m_listenFd = -1;
  int m_clientFd = -1;
  uint16_t m_port = 0;
  std::thread m_reader, m_replier;
  std::atomic<size_t> m_bytesRead{0};
  std::atomic<SteadyClock::rep> m_lastByteAt{0};
  std::atomic<SteadyClock::rep> m_sentAt{0};
  std::mutex m_mutex;  // protects the reply request and m_stop
  std::condition_variable m_cv;
  Bytes m_reply;
  bool m_replyPending = false;
  bool m_stop = false;
  std::atomic<bool> m_accepted{false};
};

// The main dialog, stamping the moment the receive parser has handled a batch.
class TimedDlg : public CQD47_TESTDlg {
 public:
  LRESULT WindowProc(unsigned message, WPARAM wParam, LPARAM lParam) override {
    const bool batch = message == WM_COMM_READ && QueueRead().GetCount() > 0;
    const LRESULT result = CQD47_TESTDlg::WindowProc(message, wParam, lParam);
    if (batch) {
      handledAt = SteadyClock::now();
      if (loop) loop->quit();
    }
    return result;
  }
  SteadyClock::time_point handledAt;
  QEventLoop* loop = nullptr;
};

double Ms(SteadyClock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

bool Connect(TimedDlg& dlg, uint16_t port) {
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

void MeasureReplyLatency(TimedDlg& dlg, BenchPrinter& printer) {
  const Bytes reply = {0x1B, 0x7E, 0x33, 0x00, 0x11, 0x22, 0x0D, 0x0A};
  std::vector<double> latencies;
  for (int round = 0; round < kLatencyRounds; ++round) {
    QEventLoop loop;
    QTimer::singleShot(kRoundTimeoutMs, &loop, &QEventLoop::quit);
    dlg.loop = &loop;
    dlg.handledAt = {};
    printer.ReplySoon(reply);
    loop.exec();
    dlg.loop = nullptr;
    if (dlg.handledAt == SteadyClock::time_point{}) {
      std::printf("(a) round %d: no batch within %d ms\n", round, kRoundTimeoutMs);
      continue;
    }
    latencies.push_back(Ms(dlg.handledAt - printer.SentAt()));
  }
  if (latencies.empty()) return;
  std::sort(latencies.begin(), latencies.end());
  std::printf("(a) reply -> parser handled: median %.3f ms, p90 %.3f ms, max %.3f ms over %zu rounds (target < 2 ms)\n",
              Median(latencies), latencies[latencies.size() * 9 / 10], latencies.back(), latencies.size());
}

void MeasurePacing(TimedDlg& dlg, BenchPrinter& printer) {
  // The raster job's send lengths; the bytes themselves do not matter here.
  std::vector<int> lengths(16, 1740);
  lengths.push_back(1);
  lengths.insert(lengths.end(), 4, 95);
  lengths.insert(lengths.end(), {1, 1});
  int total = 0, pausesMs = 0;
  for (int length : lengths) {
    total += length;
    pausesMs += length / TcpLink::kBytesPerPauseMs;
  }
  const Bytes filler(1740, 0xAA);
  std::vector<double> ratios;
  for (int run = 0; run < kPacingRuns; ++run) {
    const size_t before = printer.BytesRead();
    const auto start = SteadyClock::now();
    for (int length : lengths) dlg.WriteComm(filler.data(), length);
    const auto end = SteadyClock::now();
    const auto deadline = end + std::chrono::seconds(5);
    while (printer.BytesRead() - before < static_cast<size_t>(total) && SteadyClock::now() < deadline)
      std::this_thread::yield();
    const double wall = Ms(end - start);
    ratios.push_back(wall / pausesMs);
    std::printf(
        "(b) run %d: %zu sends, %d bytes, wall %.1f ms, pauses %d ms, ratio %.4f; last byte at printer %+.2f ms "
        "after the job\n",
        run + 1, lengths.size(), total, wall, pausesMs, ratios.back(), Ms(printer.LastByteAt() - end));
  }
  std::printf("(b) wall / mandated pauses: median %.4f (target <= 1.02)\n", Median(ratios));
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  CWinApp app(argc, argv);
  MessageBoxService::SetMode(MessageBoxService::Mode::Record);
  BenchPrinter printer;
  TimedDlg dlg;
  dlg.Create();
  if (!Connect(dlg, printer.Port())) {
    std::printf("cannot connect to the stand-in printer on 127.0.0.1:%u\n", printer.Port());
    return 1;
  }
  MeasureReplyLatency(dlg, printer);
  MeasurePacing(dlg, printer);
  dlg.CloseAllLinks();
  return 0;
}
