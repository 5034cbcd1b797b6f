#pragma once
// The --progress option: while a job runs, one JSON line a second on
// standard error with how far it has come, for scripts that drive the
// program headless:
//   {"progress": {"sends": 1024, "bytes": 1024, "elapsed_ms": 1000,
//                 "total_sends": 48386, "total_bytes": 48389, "percent": 2}}
// (one line; the totals and percent only when the job's total is known in
// advance, "cancelled": true once it was cancelled). Jobs shorter than a
// second print nothing.
#include <QString>
#include <cstdint>
#include <cstdio>

#include "platform/JobObserver.h"

class JobProgressPrinter : private IJobObserver {
 public:
  static constexpr uint32_t kPeriodMs = 1000;

  // Prints to out (not owned) from now until destroyed.
  explicit JobProgressPrinter(std::FILE* out = stderr);
  ~JobProgressPrinter() override;
  JobProgressPrinter(const JobProgressPrinter&) = delete;
  JobProgressPrinter& operator=(const JobProgressPrinter&) = delete;

  static QString Line(const JobProgress& progress);

 private:
  void JobShown(const JobProgress&) override {}
  void JobTurned(const JobProgress& progress) override;
  void JobCancelled(const JobProgress&) override {}
  void JobEnded(const JobProgress& progress, bool shown) override;

  std::FILE* m_out;
  uint32_t m_nextMs = kPeriodMs;  // elapsed time of the job's next line
};
