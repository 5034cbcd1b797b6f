#pragma once
// The job: one user action run on the UI thread, from a button's command or
// a page's function key to the return of its handler. Pages run their jobs
// as before, through their send path's sends and pauses; while a job runs,
// those pauses and the waits of its sends keep the event loop turning, so
// the window paints and posted messages (the links' reports) are handled.
// Meanwhile the user's input to the job's window is held back
// (JobInputFilter): Escape cancels the job, and the Exit button and the
// window's close box still work. One job runs at a time: a command that
// arrives while one runs is dropped.
//
// A cancelled job sends nothing more and skips its pauses until its handler
// returns; a send already under way completes unless its device has stopped
// taking data (JobSendWait).
//
// Threads: UI thread only, every member.
#include <QPointer>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/JobProgress.h"

class IJobObserver;
class QWidget;

class CJob {
 public:
  // Pauses are slept in slices of this length with the event loop turned
  // between them (a pause's first turn is part of the pause).
  static constexpr uint32_t kSliceMs = 10;
  // Between sends the loop turns once this much time has passed on the
  // clock since its last turn (twice a slice, so that a send right after a
  // pause, whose turn was at most a slice ago, adds no turn of its own),
  static constexpr uint32_t kSendTurnMs = 2 * kSliceMs;
  // or after this many sends without a turn (sends that take no time). The
  // clock is read every kSendsPerClockRead sends only: a send without a
  // pause takes microseconds, and reading the clock would cost a good part
  // of that.
  static constexpr uint32_t kSendsPerTurn = 1024;
  static constexpr uint32_t kSendsPerClockRead = 16;
  // A job that runs this long is shown (busy cursor, JobShown); shorter ones
  // leave no sign at all.
  static constexpr uint32_t kShowAfterMs = 300;

  // Brackets one action: starts a job for the action of origin's window,
  // unless a job runs already (then it does nothing). Ends the job it
  // started, then runs what was left for its end (AfterJob).
  class Scope {
   public:
    explicit Scope(QWidget* origin);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    bool m_started = false;
  };

  static bool Running();
  static bool Cancelled();
  // Cancels the running job (nothing when none runs). Its handler keeps
  // running to its end, but its sends are dropped and its pauses skipped.
  static void Cancel();
  // The window the running job belongs to (its top-level window), or nullptr.
  static QWidget* Window();
  static const JobProgress& Progress();

  // A pause on the UI thread, on the clock. Outside a job a plain sleep.
  // During a job it is slept in slices with the event loop turning, ends as
  // soon as the job is cancelled, and is skipped once it is. False when it
  // was cut short or skipped.
  static bool Pause(uint32_t ms);
  // Before each send (of bytes bytes): turns the event loop when a turn is
  // due, then counts the send as made, since a send that starts is
  // completed. False when the job is cancelled: the send must not go out.
  // True outside a job.
  static bool StartSend(std::size_t bytes);
  // The next sends sends (bytes bytes) are one script's. When the job has
  // sent nothing yet, that script is taken as the whole job, and its
  // progress gets a percentage; a later script or a send beyond the
  // announced ones makes the total unknown for the rest of the job.
  static void Announce(std::size_t sends, std::size_t bytes);
  // Turns the event loop once: posted events, timers, paints and input
  // (which JobInputFilter sorts). Outside a job, or nested in a turn, only
  // the events are processed.
  static void Turn();

  // Runs action once the running job's handler has returned (at once when
  // no job runs): a dialog ended during a job ends after it.
  static void AfterJob(std::function<void()> action);

  static void AddObserver(IJobObserver* observer);
  static void RemoveObserver(IJobObserver* observer);
};
