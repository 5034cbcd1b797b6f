// FontChartJobBench: the font chart page's largest chart, GB18030 all (F7:
// 48,386 sends), started by its key as the operator does, so that it runs as
// a job, over TCP/IP on loopback and over the USB link (a fake sysfs printer
// whose node is a pseudo-terminal), on the real clock. For each link:
//  - the longest gap between two turns of the event loop while the job runs
//    (a zero-interval timer notes every turn; target under 50 ms);
//  - wall time / floor (target at most 1.02). For TCP/IP the floor is the
//    same chart run as before jobs existed: the page's handler called
//    directly, with no turns and no progress (one-byte TCP/IP sends carry no
//    pause, so the job is all overhead). For USB it is the pause the link
//    makes after each send (10 ms): no run of the chart can be shorter; the
//    plain handler's own ratio is printed beside it, as what the machine's
//    sleeps overshoot without any job.
// Options:
//   --usb-key F6   the USB run takes the GB18030 part chart instead (F7 takes
//                  eight minutes over USB)
//   --grab FILE    the USB run saves a PNG of the dialog two seconds into the
//                  job, then cancels it with Escape
// Not a test: it prints figures.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <pty.h>
#include <sys/socket.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

#include "app/MySheet.h"
#include "app/QD47_TESTDlg.h"
#include "link/UsbLink.h"
#include "pages/fonts/FontChart.h"
#include "pages/fonts/Page5Font.h"
#include "platform/Job.h"
#include "platform/JobObserver.h"
#include "platform/MessageBoxService.h"
#include "platform/WinApp.h"
#include "resources/Resources.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int kTcpRuns = 15;

double Ms(SteadyClock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Counts every byte that arrives on a file descriptor, on a thread of its own.
class Drain {
 public:
  explicit Drain(int fd) : m_fd(fd), m_thread([this] { Run(); }) {}
  ~Drain() {
    m_stop = true;
    m_thread.join();
  }
  size_t Bytes() const { return m_bytes.load(); }

 private:
  void Run() {
    uint8_t buffer[65536];
    while (!m_stop) {
      const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
      if (n > 0)
        m_bytes += static_cast<size_t>(n);
      else
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }
  int m_fd;
  std::atomic<bool> m_stop{false};
  std::atomic<size_t> m_bytes{0};  // written by the thread
  std::thread m_thread;
};

// Accepts one connection on 127.0.0.1 and reads it until the end.
class LoopbackPrinter {
 public:
  LoopbackPrinter() {
    m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(m_listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(m_listenFd, 1);
    ::getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    m_thread = std::thread([this] {
      const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
      uint8_t buffer[65536];
      while (fd >= 0 && ::recv(fd, buffer, sizeof buffer, 0) > 0) {
      }
      if (fd >= 0) ::close(fd);
    });
  }
  ~LoopbackPrinter() {
    ::shutdown(m_listenFd, SHUT_RDWR);
    m_thread.join();
    ::close(m_listenFd);
  }
  uint16_t Port() const { return m_port; }

 private:
  int m_listenFd = -1;
  uint16_t m_port = 0;
  std::thread m_thread;
};

// One USB printer lp0 (vendor 4e7b) under root whose node is the given path.
void MakeUsbTree(const QString& root, const QString& node) {
  const QString device = root + QStringLiteral("/sys/devices/usb1/1-1");
  QDir().mkpath(device + QStringLiteral("/1-1:1.0/usbmisc/lp0"));
  QDir().mkpath(root + QStringLiteral("/sys/class/usbmisc"));
  QDir().mkpath(root + QStringLiteral("/dev/usb"));
  for (const auto& [name, text] : {std::pair{"/idVendor", "4e7b\n"}, std::pair{"/idProduct", "0001\n"}}) {
    QFile file(device + QLatin1String(name));
    file.open(QIODevice::WriteOnly);
    file.write(text);
  }
  QFile::link(QStringLiteral("../../../1-1:1.0"), device + QStringLiteral("/1-1:1.0/usbmisc/lp0/device"));
  QFile::link(QStringLiteral("../../devices/usb1/1-1/1-1:1.0/usbmisc/lp0"),
              root + QStringLiteral("/sys/class/usbmisc/lp0"));
  QFile::link(node, root + QStringLiteral("/dev/usb/lp0"));
}

// The longest time between two turns of the event loop while a job runs,
// counted from the job's start to its end.
class TurnGaps {
 public:
  TurnGaps() {
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Turned(); });
  }
  void Start() {
    m_longest = 0;
    m_last = SteadyClock::now();
    m_timer.start(0);
  }
  double Stop() {
    Turned();
    m_timer.stop();
    return m_longest;
  }

 private:
  void Turned() {
    const auto now = SteadyClock::now();
    m_longest = std::max(m_longest, Ms(now - m_last));
    m_last = now;
  }
  QTimer m_timer;
  SteadyClock::time_point m_last;
  double m_longest = 0;
};

// Calls onTurn at every turn of a job.
class TurnHook : public IJobObserver {
 public:
  TurnHook() { CJob::AddObserver(this); }
  ~TurnHook() override { CJob::RemoveObserver(this); }
  void JobShown(const JobProgress&) override {}
  void JobTurned(const JobProgress& progress) override {
    if (onTurn) onTurn(progress);
  }
  void JobCancelled(const JobProgress&) override {}
  void JobEnded(const JobProgress&, bool) override {}
  std::function<void(const JobProgress&)> onTurn;
};

void PressKey(QWidget* target, Qt::Key key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &press);
  QCoreApplication::sendEvent(target, &release);
}

struct Run {
  double wallMs;
  double cpuMs;  // the UI thread's own time
  double longestGapMs;
};

double ThreadCpuMs() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

Run Timed(const std::function<void()>& action) {
  TurnGaps gaps;
  gaps.Start();
  const double cpu = ThreadCpuMs();
  const auto start = SteadyClock::now();
  action();
  const double wall = Ms(SteadyClock::now() - start);
  return {wall, ThreadCpuMs() - cpu, gaps.Stop()};
}

// The chart as the operator starts it: its key on page 5, as a job.
Run RunAsJob(CPage5Font& page, Qt::Key key) {
  return Timed([&] { PressKey(page.GetSafeHwnd(), key); });
}

// The chart as it ran before jobs: its handler called directly.
Run RunPlain(CPage5Font& page, Qt::Key key) {
  return Timed([&] {
    if (key == Qt::Key_F6)
      page.OnBnClickedGb18030Part();
    else
      page.OnBnClickedGb18030All();
  });
}

bool ConnectTcp(CQD47_TESTDlg& dlg, uint16_t port) {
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

void ShowPage5(CQD47_TESTDlg& dlg) {
  const std::vector<int>& tabs = dlg.Sheet()->TabPageNumbers();
  dlg.Sheet()->SetActivePage(static_cast<int>(std::find(tabs.begin(), tabs.end(), 5) - tabs.begin()));
}

int BenchTcp() {
  LoopbackPrinter printer;
  CQD47_TESTDlg dlg(true);
  dlg.Create();
  ShowPage5(dlg);
  if (!ConnectTcp(dlg, printer.Port())) {
    std::printf("cannot connect to the printer on 127.0.0.1:%u\n", printer.Port());
    return 1;
  }
  CPage5Font& page = *dlg.Sheet()->Page<CPage5Font>(5);
  std::vector<double> jobs, plains, jobCpus, plainCpus, gaps, plainGaps;
  for (int run = 1; run <= kTcpRuns; ++run) {
    const Run job = RunAsJob(page, Qt::Key_F7);
    const Run plain = RunPlain(page, Qt::Key_F7);
    jobs.push_back(job.wallMs);
    plains.push_back(plain.wallMs);
    jobCpus.push_back(job.cpuMs);
    plainCpus.push_back(plain.cpuMs);
    gaps.push_back(job.longestGapMs);
    plainGaps.push_back(plain.longestGapMs);
    std::printf(
        "TCP/IP run %2d: job %6.1f ms (UI thread %6.1f ms, longest gap %5.1f ms), plain handler %6.1f ms "
        "(UI thread %6.1f ms, longest gap %5.1f ms)\n",
        run, job.wallMs, job.cpuMs, job.longestGapMs, plain.wallMs, plain.cpuMs, plain.longestGapMs);
  }
  // The machine's load moves single runs a lot: the fastest run of each kind
  // is the best estimate of its cost; the UI thread's own time, which other
  // programs disturb least, is printed beside it.
  const double job = *std::min_element(jobs.begin(), jobs.end());
  const double plain = *std::min_element(plains.begin(), plains.end());
  std::printf("TCP/IP fastest: job %.1f ms, floor (plain handler) %.1f ms, wall / floor %.3f (target <= 1.02)\n", job,
              plain, job / plain);
  std::printf("TCP/IP median: job %.1f ms, plain handler %.1f ms, ratio %.3f\n", Median(jobs), Median(plains),
              Median(jobs) / Median(plains));
  std::printf("TCP/IP UI thread time, median: job %.1f ms, plain handler %.1f ms, ratio %.3f\n", Median(jobCpus),
              Median(plainCpus), Median(jobCpus) / Median(plainCpus));
  std::printf("TCP/IP longest gap between turns: %.1f ms over %d jobs (target < 50 ms); %.1f ms without jobs\n",
              *std::max_element(gaps.begin(), gaps.end()), kTcpRuns,
              *std::max_element(plainGaps.begin(), plainGaps.end()));
  dlg.CloseAllLinks();
  return 0;
}

int BenchUsb(Qt::Key key, const SendScript& chart, const QString& grabFile) {
  int master = -1, slave = -1;
  char name[256] = {};
  if (::openpty(&master, &slave, name, nullptr, nullptr) != 0) return 1;
  termios t{};
  ::tcgetattr(slave, &t);
  ::cfmakeraw(&t);
  ::tcsetattr(slave, TCSANOW, &t);
  QTemporaryDir dir;
  MakeUsbTree(dir.path(), QString::fromLocal8Bit(name));
  Drain printer(master);

  CQD47_TESTDlg dlg(true);
  dlg.Create();
  ShowPage5(dlg);
  dlg.Usb().SetDeviceRoots(dir.path() + QStringLiteral("/sys"), dir.path() + QStringLiteral("/dev"));
  qobject_cast<QAbstractButton*>(dlg.GetDlgItem(IDC_RADIO_USB))->click();
  if (dlg.USB_Connection() != 1) {
    std::printf("cannot open the fake USB printer\n");
    return 1;
  }
  CPage5Font& page = *dlg.Sheet()->Page<CPage5Font>(5);
  TurnHook hook;
  if (!grabFile.isEmpty()) {
    hook.onTurn = [&](const JobProgress& progress) {
      if (progress.elapsedMs < 2000 || CJob::Cancelled()) return;
      const bool saved = dlg.GetSafeHwnd()->grab().save(grabFile, "PNG");
      std::printf("grab of the dialog mid-job (%llu of %llu sends): %s%s\n",
                  static_cast<unsigned long long>(progress.sends), static_cast<unsigned long long>(progress.totalSends),
                  qPrintable(grabFile), saved ? "" : " (could not be written)");
      PressKey(dlg.Sheet()->PageByNumber(5)->GetSafeHwnd(), Qt::Key_Escape);
    };
  }
  const double floor = static_cast<double>(chart.SendCount()) * UsbLink::kWritePauseMs + chart.PauseMs();
  std::printf("USB: %zu sends, floor %.0f ms (the link's pause after each send)...\n", chart.SendCount(), floor);
  std::fflush(stdout);
  const Run job = RunAsJob(page, key);
  std::printf("USB: job %.0f ms, %zu bytes at the printer, longest gap between turns %.1f ms (target < 50 ms)\n",
              job.wallMs, printer.Bytes(), job.longestGapMs);
  if (grabFile.isEmpty()) {
    std::printf("USB: wall / floor %.4f (target <= 1.02)\n", job.wallMs / floor);
    const Run plain = RunPlain(page, key);
    std::printf("USB: plain handler %.0f ms, plain / floor %.4f, job / plain %.4f\n", plain.wallMs,
                plain.wallMs / floor, job.wallMs / plain.wallMs);
  }
  dlg.CloseAllLinks();
  ::close(slave);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  CWinApp app(argc, argv);
  MessageBoxService::SetMode(MessageBoxService::Mode::Record);
  Qt::Key usbKey = Qt::Key_F7;
  QString grabFile;
  const QStringList args = QCoreApplication::arguments();
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--usb-key") && i + 1 < args.size() && args[i + 1] == QLatin1String("F6")) {
      usbKey = Qt::Key_F6;
      ++i;
    } else if (args[i] == QLatin1String("--grab") && i + 1 < args.size()) {
      grabFile = args[++i];
    } else {
      std::printf("usage: FontChartJobBench [--usb-key F6] [--grab FILE]\n");
      return 2;
    }
  }
  const SendScript chart = FontChart::DoubleByte(DoubleByteChart::Gb18030All);
  std::printf("F7: %zu sends, %zu bytes, %llu ms of pauses in the chart\n", chart.SendCount(), chart.ByteCount(),
              static_cast<unsigned long long>(chart.PauseMs()));
  if (grabFile.isEmpty())
    if (const int status = BenchTcp(); status != 0) return status;
  const SendScript usbChart =
      FontChart::DoubleByte(usbKey == Qt::Key_F6 ? DoubleByteChart::Gb18030Part : DoubleByteChart::Gb18030All);
  return BenchUsb(usbKey, usbChart, grabFile);
}
