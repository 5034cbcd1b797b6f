#pragma once
#include <QString>

class CQD47_TESTDlg;
class CWnd;

// The dialog's state as one JSON line: status line, active page, tabs, and
// every control with an ID of the main dialog and of each page that has a
// window (kind, text, visible, enabled, and checked / selection / lines /
// colour where they apply). Texts are UTF-8; multi-line texts keep CR LF.
class DialogDump {
 public:
  static QString Json(CQD47_TESTDlg& dlg);
  // The controls of one window as a JSON object.
  static QString Controls(const CWnd& wnd);
};
