// LatinRasterBench: the print page's Latin raster job (23 sends, 28,223 bytes) sent by the
// dialog over loopback TCP to the stand-in printer, with the real clock. Prints the job's wall
// time divided by the pauses the TCP link mandates for its sends (length / 12 ms each)
// (target <= 1.02), and when the last byte reached the printer.
// Not a test: it prints figures and checks nothing.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "BenchFigures.h"
#include "BenchPrinter.h"
#include "app/QD47_TESTDlg.h"
#include "link/TcpLink.h"
#include "pages/print/LatinFormPattern.h"
#include "pages/print/PrintForms.h"
#include "platform/MessageBoxService.h"
#include "platform/WinApp.h"
#include "vp/VirtualPrinter.h"

namespace {

using bench::Ms;
using bench::SteadyClock;

constexpr int kRuns = 5;
constexpr auto kArrivalTimeout = std::chrono::milliseconds(5000);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  CWinApp app(argc, argv);
  MessageBoxService::SetMode(MessageBoxService::Mode::Record);
  vp::VirtualPrinter printer;
  const uint16_t port = printer.ListenTcp(0);
  CQD47_TESTDlg dlg;
  dlg.Create();
  if (port == 0 || !BenchPrinter::ConnectTcp(dlg, port)) {
    std::printf("cannot connect to the stand-in printer on 127.0.0.1:%u\n", port);
    return 1;
  }

  const SendScript script = LatinFormPattern::Script();
  uint64_t pausesMs = 0;
  for (const SendStep& step : script.Steps()) pausesMs += step.bytes.size() / TcpLink::kBytesPerPauseMs;
  std::vector<double> ratios;
  std::size_t expected = 0;
  for (int run = 1; run <= kRuns; ++run) {
    expected += script.ByteCount();
    const auto start = SteadyClock::now();
    PrintLatinFormPattern(dlg);
    const auto end = SteadyClock::now();
    const bool arrived = printer.WaitForBytes(expected, kArrivalTimeout);
    const auto arrivedAt = SteadyClock::now();
    const double wall = Ms(end - start);
    ratios.push_back(wall / static_cast<double>(pausesMs));
    std::printf(
        "run %d: %zu sends, %zu bytes, wall %.1f ms, mandated pauses %llu ms, ratio %.4f; %s %.2f ms after the job\n",
        run, script.SendCount(), script.ByteCount(), wall, static_cast<unsigned long long>(pausesMs), ratios.back(),
        arrived ? "all bytes at the printer" : "bytes still missing", Ms(arrivedAt - end));
  }
  std::sort(ratios.begin(), ratios.end());
  std::printf("Latin raster job, wall / mandated pauses: median %.4f, worst %.4f (target <= 1.02)\n",
              ratios[ratios.size() / 2], ratios.back());
  dlg.CloseAllLinks();
  return 0;
}
