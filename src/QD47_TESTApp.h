#pragma once
#include "automation/CommandLine.h"
#include "platform/WinApp.h"

class CQD47_TESTDlg;

// The application object: runs the main dialog modally and ends with it.
// Command-line options preset the dialog and run steps on it first; with
// --headless the steps run without a window on screen and the program ends
// after the last one.
class CQD47_TESTApp : public CWinApp {
 public:
  CQD47_TESTApp(int& argc, char** argv, Options options = {});
  bool InitInstance() override;
  // 0, or 2 when a headless step could not run.
  int ExitCode() const { return m_nExitCode; }

 private:
  void ApplyPresets(CQD47_TESTDlg& dlg) const;
  // Runs the steps; false (reason on stderr) when one cannot run.
  bool RunSteps(CQD47_TESTDlg& dlg) const;

  Options m_options;
  int m_nExitCode = 0;
};
