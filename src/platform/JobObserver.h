#pragma once
// What follows a job (see Job.h): the dialog's progress pane, the command
// line's progress printer. Calls come on the UI thread, from inside the job.
#include "platform/JobProgress.h"

class IJobObserver {
 public:
  virtual ~IJobObserver() = default;
  // The job has run for CJob::kShowAfterMs: from now on it is shown.
  virtual void JobShown(const JobProgress& progress) = 0;
  // After every turn of the event loop during the job, shown or not (the
  // progress may be unchanged): an observer keeps its own pace.
  virtual void JobTurned(const JobProgress& progress) = 0;
  // Escape or Exit cancelled the job; its handler has still to return.
  virtual void JobCancelled(const JobProgress& progress) = 0;
  // The job's handler has returned; shown tells whether JobShown was called.
  virtual void JobEnded(const JobProgress& progress, bool shown) = 0;
};
