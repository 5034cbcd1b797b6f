#include "platform/WinApp.h"

#include <QKeyEvent>
#include <QWidget>

#include "platform/TsanHandover.h"
#include "platform/Wnd.h"

CWinApp::CWinApp(int& argc, char** argv) : QApplication(argc, argv) {}

bool CWinApp::InitInstance() { return false; }

bool CWinApp::notify(QObject* receiver, QEvent* event) {
  TsanHandover::Acquire();
  if (event->type() == QEvent::KeyPress && receiver->isWidgetType()) {
    for (QWidget* w = static_cast<QWidget*>(receiver); w; w = w->parentWidget()) {
      if (CWnd* wnd = CWnd::FromWidget(w); wnd && wnd->PreTranslateMessage(static_cast<QKeyEvent*>(event)))
        return true;
    }
  }
  return QApplication::notify(receiver, event);
}
