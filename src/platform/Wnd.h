#pragma once
// A window object in the framework's sense: a C++ object that may or may not
// have a window (QWidget) at a given time. It receives posted messages through
// its handler table, offers key presses to PreTranslateMessage, reaches its
// controls by ID and exchanges data with them (UpdateData / DoDataExchange).
// A window object without a window drops posted messages and exchanges nothing.
#include <QColor>
#include <QString>
#include <atomic>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/DataExchange.h"
#include "platform/WinMessages.h"

class QWidget;
class QKeyEvent;
class QListWidget;
class QPoint;

class CWnd {
 public:
  CWnd() = default;
  virtual ~CWnd() = default;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  // The window, or nullptr when the object has none. Any thread.
  QWidget* GetSafeHwnd() const { return m_hWnd.load(std::memory_order_acquire); }
  static CWnd* FromWidget(const QWidget* widget);

  // Posts message to the window's queue; dropped (returns false) when there is
  // no window. Safe from any thread while the window exists.
  bool PostMessage(unsigned message, WPARAM wParam = 0, LPARAM lParam = 0);
  // Posts message with its own copy of bytes: the handler gets their count as
  // wParam and the copy's address as lParam. Dropped when there is no window.
  bool PostBytes(unsigned message, const uint8_t* bytes, int length);
  // Runs the handler of message now; 0 when there is none. UI thread.
  virtual LRESULT WindowProc(unsigned message, WPARAM wParam, LPARAM lParam);
  // Offered every key press whose focus widget is inside this window, before
  // the focused control gets it. Return true to consume the key.
  virtual bool PreTranslateMessage(QKeyEvent* key);
  virtual void OnContextMenu(const QPoint& globalPos);

  // FALSE when validation failed or there is no window.
  bool UpdateData(bool bSaveAndValidate = true);
  virtual void DoDataExchange(CDataExchange* pDX);
  // Text colour of control id, or nothing to keep the default.
  virtual std::optional<QColor> OnCtlColor(int id);
  void ApplyCtlColors();

  // ---- controls by ID ----
  QWidget* GetDlgItem(int id) const;
  std::vector<int> ControlIds() const;
  QString GetDlgItemText(int id) const;
  void SetDlgItemText(int id, const QString& text);
  bool IsDlgButtonChecked(int id) const;
  void CheckDlgButton(int id, bool checked);
  void ShowDlgItem(int id, bool show);
  bool IsDlgItemShown(int id) const;
  void EnableDlgItem(int id, bool enable);
  bool IsDlgItemEnabled(int id) const;
  // Selected index of a combo box, -1 when none (an editable combo whose text
  // matches no selected item has none).
  int ComboGetCurSel(int id) const;
  void ComboSetCurSel(int id, int index);
  int ComboGetCount(int id) const;
  uint32_t GetIpAddress(int id) const;
  void SetIpAddress(int id, uint32_t address);
  QListWidget* ListBox(int id) const;

 protected:
  void OnCommand(int id, std::function<void()> handler);    // button clicked
  void OnSelChange(int id, std::function<void()> handler);  // combo selection changed by the user
  void OnMessage(unsigned message, std::function<LRESULT(WPARAM, LPARAM)> handler);
  // Runs the command's handler as a job (see platform/Job.h). While a job
  // runs, commands are dropped, except IDOK and IDCANCEL of a top-level
  // dialog, which run inside the running job (Exit during a job).
  void DispatchCommand(int id);
  // Dropped while a job runs.
  void DispatchSelChange(int id);

  void AttachWindow(QWidget* window);
  void DetachWindow();
  void RegisterControl(int id, QWidget* control);

  std::map<int, QWidget*> m_controls;

 private:
  // IDOK or IDCANCEL of a top-level window: the command that ends a dialog.
  bool EndsDialog(int id) const;

  std::atomic<QWidget*> m_hWnd{nullptr};
  std::map<int, std::function<void()>> m_commandMap;
  std::map<int, std::function<void()>> m_selChangeMap;
  std::map<unsigned, std::function<LRESULT(WPARAM, LPARAM)>> m_messageMap;
};
