// Cost of the receive path per batch over a long run: feeds 100,000 batches
// of 16 bytes through the main dialog's OnCommunication with its hidden
// receive controls present, and prints the time per batch at the start, along
// the way and at the end, and how much the resident memory grew. A healthy
// receive path costs the same per batch however many batches came before.
#include <unistd.h>

#include <QCoreApplication>
#include <QListWidget>
#include <chrono>
#include <cstdio>

#include "BenchFigures.h"
#include "app/QD47_TESTDlg.h"
#include "platform/MessageBoxService.h"
#include "platform/WinApp.h"

namespace {

constexpr int kBatches = 100000;
constexpr int kBatchBytes = 16;
constexpr int kBlock = 5000;  // batches per timed block

// Resident set size of this process in KiB.
long ResidentKiB() { return bench::StatusKiB(::getpid(), "VmRSS:"); }

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  CWinApp app(argc, argv);
  MessageBoxService::SetMode(MessageBoxService::Mode::Record);
  CQD47_TESTDlg dlg;
  dlg.Create();
  QCoreApplication::processEvents();

  const long startKiB = ResidentKiB();
  std::printf("%d batches of %d bytes through OnCommunication\n", kBatches, kBatchBytes);
  std::printf("%10s %14s %12s\n", "batches", "us per batch", "VmRSS KiB");
  double firstUs = 0;
  double lastUs = 0;
  for (int done = 0; done < kBatches; done += kBlock) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kBlock; ++i) {
      for (int b = 0; b < kBatchBytes; ++b) dlg.QueueRead().PutByte(static_cast<uint8_t>(done + i + b));
      dlg.OnCommunication(0, 0);
    }
    // The running program's event loop turns over between batches too.
    QCoreApplication::processEvents();
    const double us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / kBlock;
    if (done == 0) firstUs = us;
    lastUs = us;
    std::printf("%10d %14.2f %12ld\n", done + kBlock, us, ResidentKiB());
  }
  const long endKiB = ResidentKiB();
  std::printf("first block %.2f us/batch, last block %.2f us/batch (ratio %.2f)\n", firstUs, lastUs, lastUs / firstUs);
  std::printf("VmRSS %ld KiB -> %ld KiB (growth %ld KiB)\n", startKiB, endKiB, endKiB - startKiB);
  std::printf("retained: list %d lines, dump %lld characters\n", dlg.ListBox(1000) ? dlg.ListBox(1000)->count() : -1,
              static_cast<long long>(dlg.GetDlgItemText(1102).size()));
  return 0;
}
