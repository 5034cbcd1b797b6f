/*
 * Starts the program from parsed command-line options. It sets tracing and the message-box mode,
 * creates the main dialog, presets its transport, and runs the option steps against it. It then
 * either shows the dialog modally or, when headless, closes its links and records the exit code.
 * Presets come before the steps so the steps act on the chosen transport.
 */
#include "QD47_TESTApp.h"

#include <cstdio>
#include <optional>

#include "app/QD47_TESTDlg.h"
#include "automation/JobProgressPrinter.h"
#include "automation/StepRunner.h"
#include "platform/IpAddressCtrl.h"
#include "platform/MessageBoxService.h"
#include "platform/Trace.h"
#include "resources/Resources.h"

CQD47_TESTApp::CQD47_TESTApp(int& argc, char** argv, Options options)
    : CWinApp(argc, argv), m_options(std::move(options)) {
  setApplicationName(QStringLiteral("QD47_TEST"));
}

bool CQD47_TESTApp::InitInstance() {
  SetTraceEnabled(m_options.trace);
  if (m_options.headless) MessageBoxService::SetMode(MessageBoxService::Mode::Json);
  // The optional holds a progress printer only when progress was asked for. The printer lasts
  // through the steps and the modal run until this method returns.
  std::optional<JobProgressPrinter> progress;
  if (m_options.progress) progress.emplace();
  CQD47_TESTDlg dlg(m_options.allPages);
  // m_pMainWnd points at a stack object, so it is cleared before dlg goes out of scope.
  m_pMainWnd = &dlg;
  dlg.Create();
  ApplyPresets(dlg);
  const bool stepsRan = RunSteps(dlg);
  if (m_options.headless) {
    // Ends as Exit does: the open link is closed first, so what was handed to it is delivered.
    dlg.CloseAllLinks();
    // Headless, the exit code is 0 when every step ran and 2 when one stopped the run.
    m_nExitCode = stepsRan ? 0 : 2;
  } else {
    dlg.DoModal();
  }
  m_pMainWnd = nullptr;
  // The process ends here rather than entering a message loop of its own.
  return false;
}

void CQD47_TESTApp::ApplyPresets(CQD47_TESTDlg& dlg) const {
  if (!m_options.tcpHost.isNull()) {
    dlg.CheckDlgButton(IDC_RADIO_TCPIP, true);
    // The handler is called directly so the visible controls match the checked radio.
    dlg.OnBnClickedTcpIp();
    if (auto* ip = dynamic_cast<IpAddressCtrl*>(dlg.GetDlgItem(IDC_IPADDRESS))) {
      ip->SetAddress(m_options.tcpHost.toIPv4Address());
      // The member is read back from the control so both hold the same address when ConnectTcpIp
      // reads the dialog.
      dlg.m_dwIpAddress = ip->GetAddress();
    }
    dlg.m_nTcpPort = m_options.tcpPort;
    dlg.SetDlgItemText(IDC_EDIT_TCP_PORT, QString::number(m_options.tcpPort));
  }
  if (!m_options.serialPath.isEmpty()) {
    dlg.CheckDlgButton(IDC_RADIO_SERIAL, true);
    dlg.OnBnClickedSerial();
    // The given path is added to the port combo and selected, and Open then uses it.
    dlg.AddSerialPort(m_options.serialPath);
  }
}

bool CQD47_TESTApp::RunSteps(CQD47_TESTDlg& dlg) const {
  StepRunner runner(dlg);
  for (const Step& step : m_options.steps) {
    // An empty reason means the step ran. The first non-empty one is printed, and the remaining
    // steps are skipped.
    const QString reason = runner.Run(step);
    if (!reason.isEmpty()) {
      std::fprintf(stderr, "qd47-test: %s\n", reason.toLocal8Bit().constData());
      return false;
    }
  }
  return true;
}
