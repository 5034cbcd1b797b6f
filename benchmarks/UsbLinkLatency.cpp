// Prints how long the USB link takes: from the printer sending a reply to the
// reply being listed by the parser, Open and Close of the link, and from a
// pulled cable to the disconnect message. The printer is a pseudo-terminal
// behind a minimal fake sysfs tree; the real clock is used throughout.
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/QD47_TESTDlg.h"
#include "platform/MessageBoxService.h"
#include "platform/WinApp.h"
#include "resources/Resources.h"

namespace {

using SteadyClock = std::chrono::steady_clock;
constexpr int kRounds = 20;
constexpr int kWaitMs = 5000;

double Ms(SteadyClock::time_point since) {
  return std::chrono::duration<double, std::milli>(SteadyClock::now() - since).count();
}

bool PumpUntil(const std::function<bool()>& done) {
  const auto start = SteadyClock::now();
  while (!done()) {
    if (Ms(start) > kWaitMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    ::usleep(200);
  }
  return true;
}

void Print(const char* what, std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  if (samples.empty()) return;
  std::printf("%-34s n=%2zu  min %7.1f ms  median %7.1f ms  max %7.1f ms\n", what, samples.size(), samples.front(),
              samples[samples.size() / 2], samples.back());
}

// One printer lp0 (vendor 4e7b) whose node is the given path.
void MakeTree(const QString& root, const QString& node) {
  const QString device = root + QStringLiteral("/sys/devices/usb1/1-1");
  QDir().mkpath(device + QStringLiteral("/1-1:1.0/usbmisc/lp0"));
  QDir().mkpath(root + QStringLiteral("/sys/class/usbmisc"));
  QDir().mkpath(root + QStringLiteral("/dev/usb"));
  QFile vendor(device + QStringLiteral("/idVendor"));
  vendor.open(QIODevice::WriteOnly);
  vendor.write("4e7b\n");
  vendor.close();
  QFile product(device + QStringLiteral("/idProduct"));
  product.open(QIODevice::WriteOnly);
  product.write("0001\n");
  product.close();
  QFile::link(QStringLiteral("../../../1-1:1.0"), device + QStringLiteral("/1-1:1.0/usbmisc/lp0/device"));
  QFile::link(QStringLiteral("../../devices/usb1/1-1/1-1:1.0/usbmisc/lp0"),
              root + QStringLiteral("/sys/class/usbmisc/lp0"));
  QFile::link(node, root + QStringLiteral("/dev/usb/lp0"));
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  CWinApp app(argc, argv);
  MessageBoxService::SetMode(MessageBoxService::Mode::Record);

  int master = -1, slave = -1;
  char name[256] = {};
  if (::openpty(&master, &slave, name, nullptr, nullptr) != 0) return 1;
  termios t{};
  ::tcgetattr(slave, &t);
  ::cfmakeraw(&t);
  ::tcsetattr(slave, TCSANOW, &t);
  QTemporaryDir dir;
  MakeTree(dir.path(), QString::fromLocal8Bit(name));

  CQD47_TESTDlg dlg;
  dlg.Create();
  dlg.Usb().SetDeviceRoots(dir.path() + QStringLiteral("/sys"), dir.path() + QStringLiteral("/dev"));
  qobject_cast<QAbstractButton*>(dlg.GetDlgItem(IDC_RADIO_USB))->click();
  QListWidget* list = dlg.ListBox(IDC_LIST_RECV);

  std::vector<double> open, reply, close;
  const char bytes[] = {0x02, 0x1B, 0x7E, 0x33};
  for (int round = 0; round < kRounds; ++round) {
    auto start = SteadyClock::now();
    if (dlg.USB_Connection() != 1) return 2;
    open.push_back(Ms(start));
    // Replies come at any moment of the reader's pause: spread them over it.
    const auto settle = SteadyClock::now();
    PumpUntil([&] { return Ms(settle) >= round * 100.0 / kRounds; });
    const int lines = list->count();
    start = SteadyClock::now();
    if (::write(master, bytes, sizeof bytes) != sizeof bytes) return 3;
    if (!PumpUntil([&] { return list->count() > lines; })) return 4;
    reply.push_back(Ms(start));
    start = SteadyClock::now();
    dlg.CloseUsb();
    close.push_back(Ms(start));
  }
  Print("USB Open", open);
  Print("printer reply listed by the parser", reply);
  Print("USB Close (reader joined)", close);

  dlg.USB_Connection();
  const QString lost = QStringLiteral("Disconnect the USB communication. Connect the USB port again!");
  const auto pulled = SteadyClock::now();
  ::close(master);
  PumpUntil([&] { return MessageBoxService::Recorded().contains(lost); });
  const double message = Ms(pulled);
  PumpUntil([&] { return !dlg.Usb().IsOpen(); });
  std::printf("%-34s message %.1f ms, link closed %.1f ms\n", "cable pulled", message, Ms(pulled));
  ::close(slave);
  return 0;
}
