#pragma once
// The application object: a QApplication that offers every key press to the
// PreTranslateMessage of each window object from the focused control up to
// the top-level dialog, before the control gets the key (as the Windows
// framework does for its message loop). What a PreTranslateMessage runs is a
// job (platform/Job.h); while a job runs, no key is offered.
#include <QApplication>

class CWnd;

class CWinApp : public QApplication {
 public:
  CWinApp(int& argc, char** argv);
  virtual bool InitInstance();
  CWnd* m_pMainWnd = nullptr;

  bool notify(QObject* receiver, QEvent* event) override;
};
