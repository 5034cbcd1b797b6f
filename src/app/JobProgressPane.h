#pragma once
// How far a long job has come, in the free space beside the main dialog's
// Exit button: a bar (with its percentage when the job's total is known in
// advance) and a line of sends, bytes and elapsed time. It appears only for
// a job that runs long enough to be shown (CJob::kShowAfterMs) and goes
// when the job ends, leaving the dialog as it was; a cancelled job's pane
// says so, and that note stays kCancelNoteMs after the job has ended.
#include <QWidget>
#include <cstdint>

#include "platform/JobObserver.h"

class QLabel;
class QProgressBar;
class QTimer;

class JobProgressPane : public QWidget, private IJobObserver {
 public:
  // The pane repaints at most this often while a job runs.
  static constexpr uint32_t kUpdatePeriodMs = 100;
  static constexpr int kCancelNoteMs = 3000;

  // Follows the jobs of parent's window from now on; hidden until one is shown.
  explicit JobProgressPane(QWidget* parent);
  ~JobProgressPane() override;

  // The line under the bar.
  QString Text() const;
  const QProgressBar* Bar() const { return m_bar; }

  // The texts of the line for a running job and for a cancelled one.
  static QString ProgressText(const JobProgress& progress);
  static QString CancelText(const JobProgress& progress, bool ended);

 private:
  void JobShown(const JobProgress& progress) override;
  void JobTurned(const JobProgress& progress) override;
  void JobCancelled(const JobProgress& progress) override;
  void JobEnded(const JobProgress& progress, bool shown) override;

  bool IsOurJob() const;
  void ShowProgress(const JobProgress& progress);

  QProgressBar* m_bar;
  QLabel* m_label;
  QTimer* m_noteTimer;
  bool m_following = false;  // a job of our window is shown or was cancelled
  uint32_t m_lastUpdateMs = 0;
};
