#include "app/QD47_TESTApp.h"

#include "app/QD47_TESTDlg.h"

CQD47_TESTApp::CQD47_TESTApp(int& argc, char** argv) : CWinApp(argc, argv) {
  setApplicationName(QStringLiteral("QD47_TEST"));
}

bool CQD47_TESTApp::InitInstance() {
  CQD47_TESTDlg dlg;
  m_pMainWnd = &dlg;
  dlg.DoModal();
  m_pMainWnd = nullptr;
  // The process ends here rather than entering a message loop of its own.
  return false;
}
