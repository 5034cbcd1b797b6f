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
#include <QCoreApplication>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "BenchFigures.h"
#include "BenchJobs.h"
#include "BenchPrinter.h"
#include "TurnHook.h"
#include "app/MySheet.h"
#include "app/QD47_TESTDlg.h"
#include "link/UsbLink.h"
#include "pages/fonts/FontChart.h"
#include "pages/fonts/Page5Font.h"
#include "platform/Job.h"
#include "platform/JobObserver.h"
#include "platform/MessageBoxService.h"
#include "platform/WinApp.h"

namespace {

using bench::Median;
using bench::Ms;
using bench::SteadyClock;

constexpr int kTcpRuns = 15;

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

struct Run {
  double wallMs;
  double cpuMs;  // the UI thread's own time
  double longestGapMs;
};

Run Timed(const std::function<void()>& action) {
  TurnGaps gaps;
  gaps.Start();
  const double cpu = bench::ThreadCpuMs();
  const auto start = SteadyClock::now();
  action();
  const double wall = Ms(SteadyClock::now() - start);
  return {wall, bench::ThreadCpuMs() - cpu, gaps.Stop()};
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

void ShowPage5(CQD47_TESTDlg& dlg) {
  const std::vector<int>& tabs = dlg.Sheet()->TabPageNumbers();
  dlg.Sheet()->SetActivePage(static_cast<int>(std::find(tabs.begin(), tabs.end(), 5) - tabs.begin()));
}

int BenchTcp() {
  CQD47_TESTDlg dlg(true);
  dlg.Create();
  ShowPage5(dlg);
  BenchPrinter printer(BenchPrinter::Kind::Tcp, dlg);
  if (!printer.IsOpen()) {
    std::printf("cannot connect to the printer on 127.0.0.1: %s\n", qPrintable(printer.OpenStatus()));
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
  return 0;
}

int BenchUsb(Qt::Key key, const SendScript& chart, const QString& grabFile) {
  CQD47_TESTDlg dlg(true);
  dlg.Create();
  ShowPage5(dlg);
  BenchPrinter printer(BenchPrinter::Kind::Usb, dlg);
  if (!printer.IsOpen()) {
    std::printf("cannot open the fake USB printer: %s\n", qPrintable(printer.OpenStatus()));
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
              job.wallMs, printer.BytesDelivered(), job.longestGapMs);
  if (grabFile.isEmpty()) {
    std::printf("USB: wall / floor %.4f (target <= 1.02)\n", job.wallMs / floor);
    const Run plain = RunPlain(page, key);
    std::printf("USB: plain handler %.0f ms, plain / floor %.4f, job / plain %.4f\n", plain.wallMs,
                plain.wallMs / floor, job.wallMs / plain.wallMs);
  }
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
