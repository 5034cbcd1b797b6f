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
#include <cstdio>
#include <vector>

#include "BenchFigures.h"
#include "BenchPrinter.h"
#include "LoopbackServer.h"
#include "app/MySheet.h"
#include "app/QD47_TESTDlg.h"
#include "pages/fonts/FontChart.h"
#include "pages/fonts/Page5Font.h"
#include "platform/MessageBoxService.h"
#include "platform/WinApp.h"

namespace {

using bench::Ms;
using bench::SteadyClock;

constexpr int kRuns = 5;
constexpr auto kDeliveryBound = std::chrono::seconds(10);

// The chart's sends as bare send() calls on a fresh loopback connection to a
// reader of its own, until the reader has every byte.
double FloorMs(const SendScript& chart) {
  LoopbackServer reader;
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
  sent = sent && reader.WaitForReceived(0, chart.ByteCount(), kDeliveryBound);
  const double ms = bench::MsSince(start);
  ::close(fd);
  return sent ? ms : -1;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  CWinApp app(argc, argv);
  MessageBoxService::SetMode(MessageBoxService::Mode::Record);
  CQD47_TESTDlg dlg(true);
  dlg.Create();
  BenchPrinter printer(BenchPrinter::Kind::Tcp, dlg);
  if (!printer.IsOpen()) {
    std::printf("cannot connect to the reader on 127.0.0.1: %s\n", printer.OpenStatus().toLocal8Bit().constData());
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
    builds.push_back(bench::MsSince(start));

    const size_t before = printer.BytesDelivered();
    start = SteadyClock::now();
    page->OnBnClickedGb18030All();
    const auto end = SteadyClock::now();
    const auto arrived = printer.WaitForDelivered(before + built.ByteCount());
    jobs.push_back(Ms(end - start));
    delivered.push_back(arrived ? Ms(*arrived - start) : -1);
    floors.push_back(FloorMs(chart));
    std::printf("run %d: build %.2f ms, job %.1f ms, delivered %.1f ms, floor %.1f ms\n", run, builds.back(),
                jobs.back(), delivered.back(), floors.back());
  }
  const double job = bench::Median(jobs), arrived = bench::Median(delivered), floor = bench::Median(floors);
  std::printf(
      "median: job %.1f ms (target well under 1000 ms), delivered %.1f ms, floor %.1f ms, delivered / floor %.2f\n",
      job, arrived, floor, arrived / floor);
  std::printf("per send: delivered %.2f us, floor %.2f us\n", arrived * 1000 / chart.SendCount(),
              floor * 1000 / chart.SendCount());
  return 0;
}
