#pragma once
// The application event filter of a running job: holds back the user's
// input to the job's window (its pages and its controls), so that no other
// action starts and nothing changes under the job. Escape cancels the job;
// mouse input to the window's Exit button (IDOK) still passes, and so does
// everything that is not input (paints, timers, the close box's close
// event) and all input to other windows (a message box raised meanwhile).
#include <QObject>
#include <QPointer>
#include <QWidget>

class JobInputFilter : public QObject {
 public:
  // window: the top-level window of the job; nullptr holds nothing back.
  explicit JobInputFilter(QWidget* window);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool InJobWindow(const QObject* watched) const;
  bool OnExitButton(const QWidget* widget) const;

  QPointer<QWidget> m_window;
};
