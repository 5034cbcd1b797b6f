// ProgramBench: the rows of the benchmark table measured on the real program,
// the qd47-test binary beside this one, started as a user starts it:
//  - start-up to the first painted frame, median of kStartRuns starts:
//    on the X server of DISPLAY (when there is one), from the start to the
//    first moment a pixel row across the middle of the program's mapped
//    window is no longer the black of the root window (start the server
//    with a black root: Xvfb -br); and offscreen, from the start until
//    `qd47-test --headless screenshot FILE` has written the dialog's first
//    rendered frame to FILE.
//  - peak resident memory (VmHWM) of the program while it runs every long
//    job over TCP/IP to a printer end here (the JIS chart, 25 s of pauses,
//    is the longest), on the X server when there is one, else offscreen;
//  - its CPU use over 10 s after those jobs: the dialog shown and idle, the
//    TCP/IP link open.
// QD47_BENCH_X_SERVER names the X server in the table (scripts/bench: "Xvfb :N").
// Prints table rows only (LinkBench prints the header). Not a test.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "BenchFigures.h"
#include "BenchJobs.h"
#include "LoopbackServer.h"

#ifdef QD47_BENCH_X11
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

extern char** environ;

namespace {

using bench::Fixed;
using bench::Ms;
using bench::SteadyClock;

constexpr int kStartRuns = 5;
constexpr double kStartTargetMs = 300;
constexpr double kPeakRssTargetMB = 60;  // 10^6 bytes
constexpr double kIdleCpuTargetPercent = 0.5;
constexpr int kIdleMs = 10000;
constexpr auto kStartBound = std::chrono::seconds(10);
constexpr auto kJobsBound = std::chrono::seconds(120);
// Time for the dialog to show and paint after the jobs, when it cannot be watched.
constexpr auto kShowPause = std::chrono::seconds(1);

// The program started with args and the environment of this process changed
// by set (NAME=VALUE) and unset (NAME).
class Program {
 public:
  Program(const std::vector<std::string>& args, const std::vector<std::string>& set,
          const std::vector<std::string>& unset) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      const std::string name = entry.substr(0, entry.find('='));
      bool drop = false;
      for (const std::string& n : unset) drop = drop || n == name;
      for (const std::string& s : set) drop = drop || s.substr(0, s.find('=')) == name;
      if (!drop) env.push_back(entry);
    }
    env.insert(env.end(), set.begin(), set.end());
    std::vector<char*> argv, envp;
    const std::string path = ProgramPath();
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    startedAt = SteadyClock::now();
    if (::posix_spawn(&m_pid, path.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) m_pid = -1;
  }
  ~Program() { Stop(); }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  pid_t Pid() const { return m_pid; }
  // Ends the program (if it still runs) and collects it.
  void Stop() {
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGTERM);
    ::waitpid(m_pid, nullptr, 0);
    m_pid = -1;
  }
  // Waits for the program to end by itself; its exit status, or -1.
  int Wait() {
    int status = 0;
    if (m_pid <= 0 || ::waitpid(m_pid, &status, 0) != m_pid) return -1;
    m_pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  SteadyClock::time_point startedAt;

 private:
  static std::string ProgramPath() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "qd47-test").string();
  }
  pid_t m_pid = -1;
};

std::string StartFigure(const std::vector<double>& starts) {
  if (starts.empty()) return "no frame";
  return Fixed(bench::Median(starts), 0) + " ms (" + Fixed(bench::Percentile(starts, 0), 0) + " to " +
         Fixed(bench::Percentile(starts, 1), 0) + ")";
}

void PrintStartRow(const std::string& how, const std::vector<double>& starts) {
  bench::PrintTableRow({"no link", "start-up to first painted frame",
                        how + ", median (min to max) of " + std::to_string(starts.size()), StartFigure(starts), "", "",
                        "< " + Fixed(kStartTargetMs, 0) + " ms",
                        starts.empty() ? "" : bench::Met(bench::Median(starts), kStartTargetMs, false)});
}

// ---- offscreen: the first frame the headless program renders to a file ----

std::optional<double> OffscreenStartMs() {
  QTemporaryDir dir;
  const int watch = ::inotify_init1(IN_CLOEXEC);
  if (!dir.isValid() || watch < 0 ||
      ::inotify_add_watch(watch, dir.path().toLocal8Bit().constData(), IN_CLOSE_WRITE) < 0)
    return std::nullopt;
  Program program({"--headless", "screenshot", (dir.path() + QStringLiteral("/frame.png")).toStdString()}, {}, {});
  pollfd p{watch, POLLIN, 0};
  const bool written = ::poll(&p, 1, static_cast<int>(std::chrono::milliseconds(kStartBound).count())) == 1;
  const auto at = SteadyClock::now();
  ::close(watch);
  if (!written || program.Wait() != 0) return std::nullopt;
  return Ms(at - program.startedAt);
}

void MeasureOffscreenStart() {
  std::vector<double> starts;
  for (int run = 0; run < kStartRuns; ++run)
    if (const auto ms = OffscreenStartMs()) starts.push_back(*ms);
  PrintStartRow("real binary, offscreen: `--headless screenshot FILE` until FILE is written", starts);
}

// ---- on an X server: the first pixels the program puts in its window ----

#ifdef QD47_BENCH_X11
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

class XWatch {
 public:
  XWatch() : m_display(XOpenDisplay(nullptr)) {
    if (!m_display) return;
    XSetErrorHandler(IgnoreXError);
    XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
    XSync(m_display, False);
  }
  ~XWatch() {
    if (m_display) XCloseDisplay(m_display);
  }
  bool IsOpen() const { return m_display != nullptr; }
  // The server as the table names it: what the caller said it is, or its display.
  std::string Name() const {
    const char* named = std::getenv("QD47_BENCH_X_SERVER");
    return named && *named ? named : std::string("X server ") + DisplayString(m_display);
  }

  // Drops the notices of windows that came and went before.
  void Forget() {
    XSync(m_display, False);
    while (XPending(m_display)) {
      XEvent event;
      XNextEvent(m_display, &event);
    }
  }
  // Waits for a top-level window to be mapped, then for its first pixels.
  // The moment they were seen, or nullopt within the bound.
  std::optional<SteadyClock::time_point> FirstFrame() {
    const auto deadline = SteadyClock::now() + kStartBound;
    Window window = 0;
    while (!window && SteadyClock::now() < deadline) {
      if (!XPending(m_display)) {
        pollfd p{ConnectionNumber(m_display), POLLIN, 0};
        ::poll(&p, 1, 10);
        continue;
      }
      XEvent event;
      XNextEvent(m_display, &event);
      if (event.type == MapNotify && !event.xmap.override_redirect) window = event.xmap.window;
    }
    while (window && SteadyClock::now() < deadline) {
      if (Painted(window)) return SteadyClock::now();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return std::nullopt;
  }

 private:
  // True when a row across the middle of the window holds a pixel that is not black.
  bool Painted(Window window) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(m_display, window, &attributes) || attributes.map_state != IsViewable) return false;
    XImage* row = XGetImage(m_display, window, 0, attributes.height / 2, static_cast<unsigned>(attributes.width), 1,
                            AllPlanes, ZPixmap);
    if (!row) return false;
    bool painted = false;
    for (int x = 0; x < attributes.width && !painted; ++x) painted = XGetPixel(row, x, 0) != 0;
    XDestroyImage(row);
    return painted;
  }

  Display* m_display;
};

void MeasureXStart(XWatch& watch, const std::vector<std::string>& args, const std::string& label) {
  std::vector<double> starts;
  for (int run = 0; run < kStartRuns; ++run) {
    watch.Forget();
    Program program(args, {}, {"QT_QPA_PLATFORM"});
    if (const auto frame = watch.FirstFrame()) starts.push_back(Ms(*frame - program.startedAt));
  }
  PrintStartRow("real binary " + label + ", " + watch.Name(), starts);
}
#endif

// ---- the long jobs on the real program: peak memory, then idle CPU ----

// xServer: the X server the program runs on, empty for offscreen.
void MeasureJobsAndIdle(const std::string& xServer) {
  const bool onX = !xServer.empty();
  LoopbackServer printer;
  size_t total = 0;
  std::vector<std::string> args = {"--all-pages", "--tcp", "127.0.0.1:" + std::to_string(printer.Port()), "open"};
  for (const BenchJob& job : BenchJobs()) {
    total += job.Record().ByteCount();
    args.insert(args.end(), {"page", std::to_string(job.page), "key", job.KeyName()});
  }
  Program program(args, onX ? std::vector<std::string>{} : std::vector<std::string>{"QT_QPA_PLATFORM=offscreen"},
                  onX ? std::vector<std::string>{"QT_QPA_PLATFORM"} : std::vector<std::string>{});
  const std::string where = onX ? "on " + xServer : "offscreen";
  if (!printer.WaitForReceived(0, total, kJobsBound)) {
    bench::PrintTableRow({"TCP loopback", "peak RSS", "", "the jobs did not arrive", "", "", "", ""});
    return;
  }
  const double jobsMs = bench::MsSince(program.startedAt);
  std::this_thread::sleep_for(kShowPause);
  const double peakKiB = static_cast<double>(bench::StatusKiB(program.Pid(), "VmHWM:"));
  const double peakMB = peakKiB * 1024 / 1e6;
  bench::PrintTableRow({"TCP loopback", "peak RSS (VmHWM)",
                        "real binary " + where + ": start, the four jobs in one run (" + Fixed(jobsMs / 1000, 1) +
                            " s; the JIS chart longest), dialog shown",
                        Fixed(peakMB, 1) + " MB (" + Fixed(peakKiB / 1024, 1) + " MiB)", "", "",
                        "< " + Fixed(kPeakRssTargetMB, 0) + " MB", bench::Met(peakMB, kPeakRssTargetMB, false)});

  const double cpu = bench::ProcessCpuMs(program.Pid());
  const auto start = SteadyClock::now();
  std::this_thread::sleep_for(std::chrono::milliseconds(kIdleMs));
  const double percent = (bench::ProcessCpuMs(program.Pid()) - cpu) / bench::MsSince(start) * 100;
  bench::PrintTableRow({"TCP loopback", "CPU while idle, link open",
                        "real binary " + where + ", " + Fixed(kIdleMs / 1000.0, 0) + " s after the jobs",
                        Fixed(percent, 3) + " %", "", "", "< " + Fixed(kIdleCpuTargetPercent, 1) + " %",
                        bench::Met(percent, kIdleCpuTargetPercent, false)});
}

}  // namespace

int main(int argc, char** argv) {
  // Pages are built here only to record the jobs' bytes; the program gets an
  // environment of its own.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::string xServer;
#ifdef QD47_BENCH_X11
  XWatch watch;
  if (watch.IsOpen()) {
    xServer = watch.Name();
    MeasureXStart(watch, {}, "(no arguments)");
    MeasureXStart(watch, {"--all-pages"}, "(--all-pages)");
  }
#endif
  MeasureOffscreenStart();
  MeasureJobsAndIdle(xServer);
  return 0;
}
