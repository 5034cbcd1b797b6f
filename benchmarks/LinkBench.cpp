// LinkBench: the rows of the benchmark table for each link (TCP/IP on
// loopback, serial on a pseudo-terminal, USB on a fake sysfs tree), with the
// real clock and the main dialog in this process (offscreen):
//  - every long page job, started by its key on its page as the operator
//    starts it (so it runs as a job: its pauses and sends turn the event
//    loop): its wall time (from the key until the program is free again and
//    the printer has the last byte), its floor and their ratio. The floor is what the job and the link mandate: the
//    job's pauses, the link's pause after each send (TCP/IP length / 12 ms,
//    USB 10 ms) and, for serial, the bytes' time on the wire; the wire runs
//    during the program's pauses, so the serial floor counts them once (the
//    plain sum is shown beside it). A job whose floor exceeds the run budget
//    runs as the first steps of its script, through RunScript on the dialog
//    as a job of its page, as its handler runs it, up to the budget; its
//    ratio stands for the whole.
//  - reply to display: from the printer writing a reply to the line being
//    added to the dialog's receive list.
//  - CPU use of the whole process over 10 s with the link open and the
//    dialog shown, nothing sent or received.
// Prints the table's header and rows. Not a test. --whole runs every job
// whole (about 12 min more).
#include <QAbstractItemModel>
#include <QApplication>
#include <QEventLoop>
#include <QListWidget>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "BenchFigures.h"
#include "BenchJobs.h"
#include "BenchPrinter.h"
#include "app/MySheet.h"
#include "app/QD47_TESTDlg.h"
#include "platform/Clock.h"
#include "platform/MessageBoxService.h"
#include "platform/WinApp.h"
#include "resources/Resources.h"

namespace {

using bench::Fixed;
using bench::Ms;
using bench::SteadyClock;
using Kind = BenchPrinter::Kind;

// A job whose floor is longer than this runs in part.
constexpr double kRunBudgetMs = 10000;
// A job whose floor is shorter than this runs this many times (the median is shown).
constexpr double kShortJobMs = 1000;
constexpr int kShortJobRuns = 5;
constexpr double kRatioTarget = 1.02;
constexpr double kTcpReplyTargetMs = 2;
constexpr double kIdleCpuTargetPercent = 0.5;
constexpr int kIdleMs = 10000;
constexpr int kReplyTimeoutMs = 2000;
constexpr int kClockPauses = 100;
constexpr uint32_t kClockPauseMs = 10;
// A reply as the printer might send it (no frame the parser acts on).
const ByteBlock kReply = {0x1B, 0x7E, 0x33, 0x00, 0x11, 0x22, 0x0D, 0x0A};

struct ReplyPlan {
  int rounds;
  int spreadMs;  // replies come 2 ms plus up to this after the last one was shown
};

ReplyPlan ReplyPlanFor(Kind kind) {
  switch (kind) {
    case Kind::Tcp: return {200, 0};
    case Kind::Serial: return {20, 0};
    // The USB reader reads every 100 ms: replies are spread over its pause.
    case Kind::Usb: return {20, 100};
  }
  return {};
}

// The floor of the first count steps on a link of this kind. sum: every
// mandated pause (the job's, and the link's after each send) plus every
// byte's time on the wire. overlapped: the serial line sends while the
// program pauses (the bytes wait in the driver), so the job cannot end before
// its pauses are over, nor before the line has sent what came before each
// pause and everything after it; for the other links the two are the same.
struct Floor {
  double sum = 0;
  double overlapped = 0;
};

Floor FloorOf(Kind kind, const std::vector<SendStep>& steps, size_t count) {
  double programMs = 0, wireMs = 0, lineFreeMs = 0;
  for (size_t i = 0; i < count; ++i) {
    const SendStep& step = steps[i];
    if (step.kind == SendStep::Kind::Pause) {
      programMs += step.pauseMs;
      continue;
    }
    const double wire = BenchPrinter::WireMs(kind, step.bytes.size());
    wireMs += wire;
    lineFreeMs = std::max(lineFreeMs, programMs) + wire;
    programMs += BenchPrinter::SendPauseMs(kind, step.bytes.size());
  }
  return {programMs + wireMs, std::max(programMs, lineFreeMs)};
}

// The number of leading steps whose floor (sum) stays within the budget (all when whole).
size_t StepsWithinBudget(Kind kind, const std::vector<SendStep>& steps, bool whole) {
  if (whole) return steps.size();
  double floor = 0;
  for (size_t i = 0; i < steps.size(); ++i) {
    const SendStep& step = steps[i];
    floor += step.kind == SendStep::Kind::Pause
                 ? step.pauseMs
                 : BenchPrinter::SendPauseMs(kind, step.bytes.size()) + BenchPrinter::WireMs(kind, step.bytes.size());
    if (floor > kRunBudgetMs) return std::max<size_t>(i, 1);
  }
  return steps.size();
}

std::string Count(size_t n) { return Fixed(static_cast<double>(n), 0); }

std::string Describe(const SendScript& script, size_t steps) {
  size_t sends = 0, bytes = 0, pauses = 0, allPauses = 0;
  for (size_t i = 0; i < script.Steps().size(); ++i) {
    const SendStep& step = script.Steps()[i];
    allPauses += step.kind == SendStep::Kind::Pause;
    if (i >= steps) continue;
    sends += step.kind == SendStep::Kind::Send;
    bytes += step.bytes.size();
    pauses += step.kind == SendStep::Kind::Pause;
  }
  if (steps == script.Steps().size())
    return "whole: " + Count(sends) + " sends, " + Count(bytes) + " bytes" +
           (pauses ? ", " + Count(pauses) + " pauses" : "");
  return "first " + Count(sends) + " of " + Count(script.SendCount()) + " sends" +
         (allPauses ? ", " + Count(pauses) + " of " + Count(allPauses) + " pauses" : "") +
         "; wall scaled to the whole floor";
}

// One run: the handler (or the first steps of the script) on the dialog, until
// the program is free and the printer has every byte. Wall ms, or -1.
double RunOnce(CQD47_TESTDlg& dlg, BenchPrinter& printer, const BenchJob& job, const SendScript& script, size_t steps) {
  SendScript part;
  size_t bytes = 0;
  for (size_t i = 0; i < steps; ++i) {
    const SendStep& step = script.Steps()[i];
    bytes += step.bytes.size();
    if (step.kind == SendStep::Kind::Send)
      part.Send(step.bytes);
    else
      part.Pause(step.pauseMs);
  }
  const size_t before = printer.BytesDelivered();
  const auto start = SteadyClock::now();
  if (steps == script.Steps().size())
    job.PressKey(*dlg.Sheet());
  else
    job.RunAsJob(*dlg.Sheet(), dlg, part);
  const auto free = SteadyClock::now();
  const auto delivered = printer.WaitForDelivered(before + bytes);
  QApplication::processEvents();
  if (!delivered) return -1;
  return Ms(std::max(free, *delivered) - start);
}

void MeasureJob(CQD47_TESTDlg& dlg, BenchPrinter& printer, const BenchJob& job, bool whole) {
  const Kind kind = printer.GetKind();
  const SendScript script = job.Record();
  const std::vector<SendStep>& steps = script.Steps();
  const size_t runSteps = StepsWithinBudget(kind, steps, whole);
  const Floor runFloor = FloorOf(kind, steps, runSteps);
  const Floor wholeFloor = FloorOf(kind, steps, steps.size());
  std::vector<double> walls;
  const int runs = runFloor.sum < kShortJobMs ? kShortJobRuns : 1;
  for (int run = 0; run < runs; ++run) walls.push_back(RunOnce(dlg, printer, job, script, runSteps));
  const double wall = bench::Median(walls);
  std::string what = Describe(script, runSteps);
  if (runs > 1) what += ", median of " + std::to_string(runs);
  if (std::any_of(walls.begin(), walls.end(), [](double ms) { return ms < 0; })) {
    bench::PrintTableRow({BenchPrinter::Name(kind), job.name, what, "bytes missing", "", "", "", ""});
    return;
  }
  if (runFloor.overlapped <= 0) {
    bench::PrintTableRow({BenchPrinter::Name(kind), job.name, what, Fixed(wall, 1) + " ms", "0 ms", "n/a",
                          "ratio ≤ " + Fixed(kRatioTarget, 2), "n/a"});
    return;
  }
  const double ratio = wall / runFloor.overlapped;
  const double shownWall = runSteps == steps.size() ? wall : ratio * wholeFloor.overlapped;
  std::string floor = Fixed(wholeFloor.overlapped, 1) + " ms";
  std::string ratioText = Fixed(ratio, 3);
  if (wholeFloor.sum != wholeFloor.overlapped) {
    floor += " (sum " + Fixed(wholeFloor.sum, 1) + ")";
    ratioText += " (" + Fixed(wall / runFloor.sum, 3) + " to the sum)";
  }
  bench::PrintTableRow({BenchPrinter::Name(kind), job.name, what, Fixed(shownWall, 1) + " ms", floor, ratioText,
                        "ratio ≤ " + Fixed(kRatioTarget, 2), bench::Met(ratio, kRatioTarget, true)});
}

// From the printer's write to the new line in the receive list, per reply.
std::vector<double> ReplyLatencies(CQD47_TESTDlg& dlg, BenchPrinter& printer, const ReplyPlan& plan) {
  QListWidget* list = dlg.ListBox(IDC_LIST_RECV);
  std::vector<double> latencies;
  for (int round = 0; round < plan.rounds; ++round) {
    QEventLoop loop;
    SteadyClock::time_point shownAt;
    const auto shown = QObject::connect(list->model(), &QAbstractItemModel::rowsInserted, &loop, [&] {
      shownAt = SteadyClock::now();
      loop.quit();
    });
    std::optional<SteadyClock::time_point> sentAt;
    const int delayMs = 2 + (plan.spreadMs ? round * 37 % plan.spreadMs : 0);
    std::thread writer([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
      sentAt = printer.Reply(kReply);
    });
    QTimer::singleShot(kReplyTimeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    writer.join();
    QObject::disconnect(shown);
    if (sentAt && shownAt != SteadyClock::time_point{}) latencies.push_back(Ms(shownAt - *sentAt));
  }
  return latencies;
}

void MeasureReply(CQD47_TESTDlg& dlg, BenchPrinter& printer) {
  const Kind kind = printer.GetKind();
  const ReplyPlan plan = ReplyPlanFor(kind);
  const std::vector<double> latencies = ReplyLatencies(dlg, printer, plan);
  const std::string what = std::to_string(latencies.size()) + " of " + std::to_string(plan.rounds) + " replies of " +
                           std::to_string(kReply.size()) + " bytes: median (p90, max)";
  const double median = bench::Median(latencies);
  const std::string measured = latencies.empty()
                                   ? "none shown"
                                   : Fixed(median, 2) + " ms (" + Fixed(bench::Percentile(latencies, 0.9), 2) + ", " +
                                         Fixed(bench::Percentile(latencies, 1), 2) + ")";
  const bool tcp = kind == Kind::Tcp;
  bench::PrintTableRow({BenchPrinter::Name(kind), "reply to receive area", what, measured, "", "",
                        tcp ? "< " + Fixed(kTcpReplyTargetMs, 0) + " ms" : "none",
                        tcp && !latencies.empty() ? bench::Met(median, kTcpReplyTargetMs, false) : ""});
}

void MeasureIdle(const BenchPrinter& printer) {
  QApplication::processEvents();
  QEventLoop loop;
  QTimer::singleShot(kIdleMs, &loop, &QEventLoop::quit);
  const double cpu = bench::ProcessCpuMs();
  const auto start = SteadyClock::now();
  loop.exec();
  const double percent = (bench::ProcessCpuMs() - cpu) / bench::MsSince(start) * 100;
  bench::PrintTableRow({BenchPrinter::Name(printer.GetKind()), "CPU while idle, link open",
                        Fixed(kIdleMs / 1000.0, 0) + " s, dialog shown (offscreen), whole bench process",
                        Fixed(percent, 3) + " %", "", "", "< " + Fixed(kIdleCpuTargetPercent, 1) + " %",
                        bench::Met(percent, kIdleCpuTargetPercent, false)});
}

// How late the program's clock wakes from a pause on this machine: every
// mandated pause of a job is one such sleep.
void MeasureClock() {
  std::vector<double> pauses;
  double total = 0;
  for (int i = 0; i < kClockPauses; ++i) {
    const auto start = SteadyClock::now();
    Clock::Current().Sleep(kClockPauseMs);
    pauses.push_back(bench::MsSince(start));
    total += pauses.back();
  }
  const double mean = total / kClockPauses;
  bench::PrintTableRow(
      {"no link", "a pause of the program's clock",
       std::to_string(kClockPauses) + " pauses of " + std::to_string(kClockPauseMs) + " ms: mean (max)",
       Fixed(mean, 3) + " ms (" + Fixed(bench::Percentile(pauses, 1), 3) + ")", std::to_string(kClockPauseMs) + " ms",
       Fixed(mean / kClockPauseMs, 3), "none", ""});
}

}  // namespace

int main(int argc, char** argv) {
  const bool whole = argc > 1 && std::strcmp(argv[1], "--whole") == 0;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  CWinApp app(argc, argv);
  MessageBoxService::SetMode(MessageBoxService::Mode::Record);
  CQD47_TESTDlg dlg(true);
  dlg.Create();
  dlg.GetSafeHwnd()->show();
  bench::PrintTableHeader();
  MeasureClock();
  for (Kind kind : BenchPrinter::kKinds) {
    BenchPrinter printer(kind, dlg);
    if (!printer.IsOpen()) {
      bench::PrintTableRow(
          {BenchPrinter::Name(kind), "open", "", "failed: " + printer.OpenStatus().toStdString(), "", "", "", ""});
      continue;
    }
    for (const BenchJob& job : BenchJobs()) MeasureJob(dlg, printer, job, whole);
    MeasureReply(dlg, printer);
    MeasureIdle(printer);
  }
  return 0;
}
