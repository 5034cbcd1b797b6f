/*
 * Keeps the single running job in the file-level g_job and drives it. Scope starts and ends a job,
 * installing JobInputFilter and, at the end, running the AfterJob actions. StartSend and Pause
 * decide when Turn runs the message pump, and Turn shows the job once it has run kShowAfterMs and
 * reports each turn to the observers. Cancel only sets flags that later sends and pauses read.
 */
#include "platform/Job.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/Clock.h"
#include "platform/JobInputFilter.h"
#include "platform/JobObserver.h"
#include "platform/MessagePump.h"

namespace {

// The running job. UI thread only.
struct JobState {
  bool running = false;
  bool cancelled = false;
  bool shown = false;
  bool turning = false;    // a turn is processing events (turns do not nest)
  bool announced = false;  // a script was announced (the total is settled)
  // Becomes null if the window is deleted during the job, so Window() then returns nullptr.
  QPointer<QWidget> window;
  uint32_t startTick = 0;
  uint32_t lastTurnTick = 0;
  // Reset by each Turn; drives the kSendsPerTurn and kSendsPerClockRead checks in StartSend.
  uint32_t sendsSinceTurn = 0;
  JobProgress progress;
  std::unique_ptr<JobInputFilter> filter;
  std::vector<std::function<void()>> afterJob;
};

JobState g_job;
// Outlive every job; registered by their owners.
std::vector<IJobObserver*> g_observers;

template <class Call>
void TellObservers(Call call) {
  // A copy: an observer may go away while it is told.
  const std::vector<IJobObserver*> observers = g_observers;
  // Only observers still registered at the moment they would be told are called.
  for (IJobObserver* observer : observers)
    if (std::find(g_observers.begin(), g_observers.end(), observer) != g_observers.end()) call(*observer);
}

uint32_t Now() { return Clock::Current().GetTickCount(); }

// Unsigned subtraction, so the result stays right across a wrap of the 32-bit tick count.
void UpdateElapsed() { g_job.progress.elapsedMs = Now() - g_job.startTick; }

void Show() {
  g_job.shown = true;
  QGuiApplication::setOverrideCursor(Qt::BusyCursor);
  TellObservers([](IJobObserver& o) { o.JobShown(g_job.progress); });
}

}  // namespace

CJob::Scope::Scope(QWidget* origin) {
  // A nested Scope leaves m_started false, so its destructor does nothing and the outer Scope ends
  // the job.
  if (g_job.running) return;
  m_started = true;
  // Clears the flags, progress and actions left by any earlier job.
  g_job = JobState{};
  g_job.running = true;
  g_job.window = origin ? origin->window() : nullptr;
  g_job.startTick = g_job.lastTurnTick = Now();
  g_job.filter = std::make_unique<JobInputFilter>(g_job.window);
  QCoreApplication::instance()->installEventFilter(g_job.filter.get());
}

CJob::Scope::~Scope() {
  if (!m_started) return;
  UpdateElapsed();
  QCoreApplication::instance()->removeEventFilter(g_job.filter.get());
  g_job.filter.reset();
  if (g_job.shown) QGuiApplication::restoreOverrideCursor();
  g_job.running = false;
  // Copies are taken before the reset, so observers and AfterJob actions run with no job running;
  // an action that starts a new Scope starts a fresh job.
  const JobProgress progress = g_job.progress;
  const bool shown = g_job.shown;
  std::vector<std::function<void()>> afterJob = std::move(g_job.afterJob);
  g_job = JobState{};
  TellObservers([&](IJobObserver& o) { o.JobEnded(progress, shown); });
  for (const std::function<void()>& action : afterJob) action();
}

bool CJob::Running() { return g_job.running; }

bool CJob::Cancelled() { return g_job.running && g_job.cancelled; }

void CJob::Cancel() {
  // A second Escape does nothing, so observers hear JobCancelled once per job.
  if (!g_job.running || g_job.cancelled) return;
  g_job.cancelled = true;
  g_job.progress.cancelled = true;
  UpdateElapsed();
  TellObservers([](IJobObserver& o) { o.JobCancelled(g_job.progress); });
}

QWidget* CJob::Window() { return g_job.running ? g_job.window.data() : nullptr; }

const JobProgress& CJob::Progress() { return g_job.progress; }

bool CJob::Pause(uint32_t ms) {
  Clock& clock = Clock::Current();
  if (!g_job.running) {
    clock.Sleep(ms);
    return true;
  }
  if (g_job.cancelled) return false;
  // The callback turns the loop only when kSliceMs has passed since the last turn (a send's turn
  // may be recent), and returns false once the job is cancelled.
  return clock.SleepInSlices(ms, kSliceMs, [] {
    if (Now() - g_job.lastTurnTick >= kSliceMs) Turn();
    return !g_job.cancelled;
  });
}

bool CJob::StartSend(std::size_t bytes) {
  if (!g_job.running) return true;
  const uint32_t sends = g_job.sendsSinceTurn;
  // The clock is read only when sendsSinceTurn is a multiple of 16: at 16 sends and 25 ms since
  // the last turn, a turn runs. At 1024 sends a turn runs whatever the time. A cancelled job gets
  // no turn here.
  if (!g_job.cancelled &&
      (sends >= kSendsPerTurn || (sends % kSendsPerClockRead == 0 && Now() - g_job.lastTurnTick >= kSendTurnMs)))
    Turn();
  // Escape handled in that turn holds this send back too.
  if (g_job.cancelled) return false;
  JobProgress& progress = g_job.progress;
  ++progress.sends;
  progress.bytes += bytes;
  ++g_job.sendsSinceTurn;
  // More sends than announced: the announcement was not the whole job.
  if (progress.TotalKnown() && progress.sends > progress.totalSends) progress.totalSends = progress.totalBytes = 0;
  return true;
}

void CJob::Announce(std::size_t sends, std::size_t bytes) {
  if (!g_job.running) return;
  JobProgress& progress = g_job.progress;
  // Only the first announcement made before any send counts: Announce(10, 500) at the start sets
  // the totals, but a second one, or one after a send, sets them to 0.
  const bool whole = !g_job.announced && progress.sends == 0;
  g_job.announced = true;
  progress.totalSends = whole ? sends : 0;
  progress.totalBytes = whole ? bytes : 0;
}

void CJob::Turn() {
  // A handler that calls Turn, Pause or StartSend while Pass is processing events gets only a
  // plain pass, with no observer calls.
  if (!g_job.running || g_job.turning) {
    MessagePump::Pass();
    return;
  }
  g_job.turning = true;
  // Set before the pass, so the next interval counts from the start of this turn, including the
  // time spent handling events.
  g_job.lastTurnTick = Now();
  g_job.sendsSinceTurn = 0;
  UpdateElapsed();
  // Shown before the pass, so observers get JobShown before the JobTurned of that same turn.
  if (!g_job.shown && g_job.progress.elapsedMs >= kShowAfterMs) Show();
  MessagePump::Pass();
  // Measured again so that JobTurned includes the time the pass took.
  UpdateElapsed();
  TellObservers([](IJobObserver& o) { o.JobTurned(g_job.progress); });
  g_job.turning = false;
}

void CJob::AfterJob(std::function<void()> action) {
  // Actions run in the order they were added, after JobEnded.
  if (g_job.running)
    g_job.afterJob.push_back(std::move(action));
  else
    action();
}

void CJob::AddObserver(IJobObserver* observer) {
  // A second registration of the same observer is ignored; RemoveObserver drops every copy.
  if (std::find(g_observers.begin(), g_observers.end(), observer) == g_observers.end()) g_observers.push_back(observer);
}

void CJob::RemoveObserver(IJobObserver* observer) {
  g_observers.erase(std::remove(g_observers.begin(), g_observers.end(), observer), g_observers.end());
}
