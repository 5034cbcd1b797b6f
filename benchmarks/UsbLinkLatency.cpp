// Prints how long the USB link takes: from the printer sending a reply to the
// reply being listed by the parser, Open and Close of the link, and from a
// pulled cable to the disconnect message. The printer is a pseudo-terminal
// behind a fake sysfs tree; the real clock is used throughout.
#include <QAbstractButton>
#include <QCoreApplication>
#include <QListWidget>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

#include "BenchFigures.h"
#include "FakeUsbSysfs.h"
#include "PseudoTerminal.h"
#include "app/QD47_TESTDlg.h"
#include "platform/MessageBoxService.h"
#include "platform/WinApp.h"
#include "resources/Resources.h"

namespace {

using bench::MsSince;
using bench::SteadyClock;
constexpr int kRounds = 20;
constexpr int kWaitMs = 5000;

bool PumpUntil(const std::function<bool()>& done) {
  const auto start = SteadyClock::now();
  while (!done()) {
    if (MsSince(start) > kWaitMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

void Print(const char* what, const std::vector<double>& samples) {
  if (samples.empty()) return;
  std::printf("%-34s n=%2zu  min %7.1f ms  median %7.1f ms  max %7.1f ms\n", what, samples.size(),
              bench::Percentile(samples, 0), bench::Median(samples), bench::Percentile(samples, 1));
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  CWinApp app(argc, argv);
  MessageBoxService::SetMode(MessageBoxService::Mode::Record);

  PseudoTerminal printer;
  FakeUsbSysfs tree;
  if (!printer.IsOpen() || !tree.IsValid()) return 1;
  tree.AddPrinter(0, 1, QStringLiteral("4e7b"), QStringLiteral("0001"), {}, printer.SlavePath());

  CQD47_TESTDlg dlg;
  dlg.Create();
  dlg.Usb().SetDeviceRoots(tree.SysfsRoot(), tree.DeviceDir());
  qobject_cast<QAbstractButton*>(dlg.GetDlgItem(IDC_RADIO_USB))->click();
  QListWidget* list = dlg.ListBox(IDC_LIST_RECV);

  std::vector<double> open, reply, close;
  const QByteArray bytes("\x02\x1B\x7E\x33", 4);
  for (int round = 0; round < kRounds; ++round) {
    auto start = SteadyClock::now();
    if (dlg.USB_Connection() != 1) return 2;
    open.push_back(MsSince(start));
    // Replies come at any moment of the reader's pause: spread them over it.
    const auto settle = SteadyClock::now();
    PumpUntil([&] { return MsSince(settle) >= round * 100.0 / kRounds; });
    const int lines = list->count();
    start = SteadyClock::now();
    if (!printer.Send(bytes)) return 3;
    if (!PumpUntil([&] { return list->count() > lines; })) return 4;
    reply.push_back(MsSince(start));
    start = SteadyClock::now();
    dlg.CloseUsb();
    close.push_back(MsSince(start));
  }
  Print("USB Open", open);
  Print("printer reply listed by the parser", reply);
  Print("USB Close (reader joined)", close);

  dlg.USB_Connection();
  const QString lost = QStringLiteral("Disconnect the USB communication. Connect the USB port again!");
  const auto pulled = SteadyClock::now();
  printer.CloseMaster();
  PumpUntil([&] { return MessageBoxService::Recorded().contains(lost); });
  const double message = MsSince(pulled);
  PumpUntil([&] { return !dlg.Usb().IsOpen(); });
  std::printf("%-34s message %.1f ms, link closed %.1f ms\n", "cable pulled", message, MsSince(pulled));
  return 0;
}
