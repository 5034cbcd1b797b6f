#pragma once
// Runs onTurn at every turn of a running job's event loop (tests and
// benchmarks that look at the program while a page action runs).
#include <functional>

#include "platform/Job.h"
#include "platform/JobObserver.h"

class TurnHook : public IJobObserver {
 public:
  TurnHook() { CJob::AddObserver(this); }
  ~TurnHook() override { CJob::RemoveObserver(this); }
  TurnHook(const TurnHook&) = delete;
  TurnHook& operator=(const TurnHook&) = delete;
  void JobShown(const JobProgress&) override {}
  void JobTurned(const JobProgress& progress) override {
    if (onTurn) onTurn(progress);
  }
  void JobCancelled(const JobProgress&) override {}
  void JobEnded(const JobProgress&, bool) override {}
  std::function<void(const JobProgress&)> onTurn;
};
