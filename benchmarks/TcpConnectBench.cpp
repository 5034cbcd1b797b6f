// Prints the CPU time a TCP/IP Open costs while its connect gets no answer
// until the connect bound (CAsyncSocket::kConnectTimeoutMs of the real clock)
// gives up: once as the headless "open" step, which waits for the result,
// and once as a click on Open followed by the dialog idling in its event loop
// until the status line changes. The printer is a listener on 127.0.0.1 whose
// backlog is full, so the connect is never answered. Target: under 50 ms of
// CPU for a timed-out Open.
#include <QAbstractButton>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <cstdio>

#include "BenchFigures.h"
#include "LoopbackServer.h"
#include "app/QD47_TESTDlg.h"
#include "automation/StepRunner.h"
#include "platform/AsyncSocket.h"
#include "platform/MessageBoxService.h"
#include "platform/WinApp.h"
#include "resources/Resources.h"

namespace {

using bench::MsSince;
using bench::ProcessCpuMs;

constexpr uint32_t kLoopback = 0x7F000001;  // 127.0.0.1
constexpr double kTargetCpuMs = 50;
// The idle dialog is given this much longer than the connect bound for its result.
constexpr int kIdleMarginMs = 2000;

void Report(const char* what, double cpuMs, double wallMs, const CQD47_TESTDlg& dlg) {
  std::printf("%-44s CPU %6.1f ms over %6.0f ms wall (target < %.0f ms CPU)  status: %s\n", what, cpuMs, wallMs,
              kTargetCpuMs, dlg.m_strStatus.toLocal8Bit().constData());
}

// The headless "open" step: click Open, wait for the connect's result.
void MeasureOpenStep(CQD47_TESTDlg& dlg) {
  StepRunner runner(dlg);
  const auto start = std::chrono::steady_clock::now();
  const double cpu = ProcessCpuMs();
  const QString reason = runner.Run(Step{QStringLiteral("open"), {}, QStringLiteral("bench")});
  Report("open step (headless), timed-out connect:", ProcessCpuMs() - cpu, MsSince(start), dlg);
  if (!reason.isEmpty()) std::printf("  the step failed: %s\n", reason.toLocal8Bit().constData());
}

// The dialog as a user sees it: Open clicked, then nothing but the event loop.
void MeasureIdleDialog(CQD47_TESTDlg& dlg) {
  QEventLoop loop;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
    if (!dlg.Tcp().IsConnecting()) loop.quit();
  });
  QTimer::singleShot(static_cast<int>(CAsyncSocket::kConnectTimeoutMs) + kIdleMarginMs, &loop, &QEventLoop::quit);
  const auto start = std::chrono::steady_clock::now();
  const double cpu = ProcessCpuMs();
  qobject_cast<QAbstractButton*>(dlg.GetDlgItem(IDC_BUTTON_OPEN))->click();
  watch.start(100);
  loop.exec();
  Report("Open clicked, dialog idle, timed-out connect:", ProcessCpuMs() - cpu, MsSince(start), dlg);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  CWinApp app(argc, argv);
  MessageBoxService::SetMode(MessageBoxService::Mode::Record);
  CAsyncSocket::SetLoopbackOnly(true);
  // A listener whose backlog is full: the connect is never answered.
  LoopbackServer printer(LoopbackServer::Options{.acceptClients = false});
  CQD47_TESTDlg dlg;
  dlg.Create();
  dlg.CheckDlgButton(IDC_RADIO_TCPIP, true);
  dlg.OnBnClickedTcpIp();
  dlg.m_dwIpAddress = kLoopback;
  dlg.m_nTcpPort = printer.Port();
  dlg.UpdateData(false);
  if (dlg.GetIpAddress(IDC_IPADDRESS) != kLoopback) return 1;  // never dial off loopback
  MeasureOpenStep(dlg);
  MeasureIdleDialog(dlg);
  dlg.CloseAllLinks();
  return 0;
}
