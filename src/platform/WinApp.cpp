#include "platform/WinApp.h"

#include <QKeyEvent>
#include <QWidget>

#include "platform/Job.h"
#include "platform/Wnd.h"

CWinApp::CWinApp(int& argc, char** argv) : QApplication(argc, argv) {}

bool CWinApp::InitInstance() { return false; }

bool CWinApp::notify(QObject* receiver, QEvent* event) {
  // A key's action runs as a job; while one runs, keys are not offered (the
  // job's input filter holds them back or sees Escape).
  if (event->type() == QEvent::KeyPress && receiver->isWidgetType() && !CJob::Running()) {
    CJob::Scope job(static_cast<QWidget*>(receiver));
    for (QWidget* w = static_cast<QWidget*>(receiver); w; w = w->parentWidget()) {
      if (CWnd* wnd = CWnd::FromWidget(w); wnd && wnd->PreTranslateMessage(static_cast<QKeyEvent*>(event))) return true;
    }
  }
  return QApplication::notify(receiver, event);
}
