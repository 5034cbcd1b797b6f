/*
 * Displays job progress beside the Exit button by observing CJob notifications. JobShown and
 * JobCancelled take up a job only when it belongs to this pane's window, and they set m_following.
 * JobTurned and JobEnded act only while following. A normal end hides the pane at once. A
 * cancelled end leaves the cancel note up until the single-shot timer hides it.
 */
#include "app/JobProgressPane.h"

#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

#include "platform/Job.h"

namespace {

// The English locale groups digits, so 1234567 becomes "1,234,567".
QString Number(uint64_t value) { return QLocale(QLocale::English).toString(static_cast<qulonglong>(value)); }

QString Elapsed(uint32_t ms) {
  const uint32_t seconds = ms / 1000;
  // 125000 ms gives 125 seconds, shown as "2:05".
  return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString Sends(const JobProgress& progress) {
  // With a known total the text reads "3 of 10 sends", otherwise "3 sends".
  return progress.TotalKnown()
             ? QStringLiteral("%1 of %2 sends").arg(Number(progress.sends), Number(progress.totalSends))
             : QStringLiteral("%1 sends").arg(Number(progress.sends));
}

}  // namespace

JobProgressPane::JobProgressPane(QWidget* parent)
    : QWidget(parent), m_bar(new QProgressBar(this)), m_label(new QLabel(this)), m_noteTimer(new QTimer(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(m_bar);
  layout->addWidget(m_label);
  m_noteTimer->setSingleShot(true);
  m_noteTimer->setInterval(kCancelNoteMs);
  // The timer hides the pane only after a cancelled job has ended. JobShown and JobCancelled stop
  // it, so an old note cannot hide a newer job's pane.
  QObject::connect(m_noteTimer, &QTimer::timeout, this, &QWidget::hide);
  hide();
  // Registered here and removed in the destructor, so no notification reaches a destroyed pane.
  CJob::AddObserver(this);
}

JobProgressPane::~JobProgressPane() { CJob::RemoveObserver(this); }

QString JobProgressPane::Text() const { return m_label->text(); }

QString JobProgressPane::ProgressText(const JobProgress& progress) {
  return QStringLiteral("%1, %2 bytes, %3 (Esc cancels)")
      .arg(Sends(progress), Number(progress.bytes), Elapsed(progress.elapsedMs));
}

QString JobProgressPane::CancelText(const JobProgress& progress, bool ended) {
  return QStringLiteral("%1 after %2, %3 bytes")
      .arg(ended ? QStringLiteral("Cancelled") : QStringLiteral("Cancelling"), Sends(progress), Number(progress.bytes));
}

// No job window at all counts as not ours. The pane's top-level window is what is compared.
bool JobProgressPane::IsOurJob() const { return CJob::Window() && CJob::Window() == window(); }

void JobProgressPane::JobShown(const JobProgress& progress) {
  if (!IsOurJob()) return;
  m_following = true;
  m_noteTimer->stop();
  m_bar->show();
  ShowProgress(progress);
  raise();
  show();
}

void JobProgressPane::JobTurned(const JobProgress& progress) {
  // Updates are throttled. With the last one at 1000 ms, a turn at 1050 ms is skipped and one at
  // 1100 ms is shown. A cancelled job's turns are skipped so the cancel text stays.
  if (!m_following || progress.cancelled || progress.elapsedMs - m_lastUpdateMs < kUpdatePeriodMs) return;
  ShowProgress(progress);
}

void JobProgressPane::JobCancelled(const JobProgress& progress) {
  if (!IsOurJob()) return;
  m_following = true;
  m_noteTimer->stop();
  // The bar goes while the cancel text replaces the progress line.
  m_bar->hide();
  m_label->setText(CancelText(progress, false));
  raise();
  show();
}

void JobProgressPane::JobEnded(const JobProgress& progress, bool) {
  if (!m_following) return;
  m_following = false;
  // A job that was not cancelled leaves nothing behind.
  if (!progress.cancelled) {
    hide();
    return;
  }
  m_bar->hide();
  m_label->setText(CancelText(progress, true));
  m_noteTimer->start();
}

void JobProgressPane::ShowProgress(const JobProgress& progress) {
  m_lastUpdateMs = progress.elapsedMs;
  // Without a known total the bar only says that the job is busy.
  const uint64_t total = std::min<uint64_t>(progress.totalSends, std::numeric_limits<int>::max());
  m_bar->setRange(0, static_cast<int>(total));
  // The value is clamped to the range, so the bar never reports more sends than the total.
  m_bar->setValue(static_cast<int>(std::min(progress.sends, total)));
  m_label->setText(ProgressText(progress));
}
