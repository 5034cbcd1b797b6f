#pragma once
// How far the running job has come: what a progress display shows.
#include <cstdint>

struct JobProgress {
  uint64_t sends = 0;       // sends made (each one WriteComm), counted as each starts
  uint64_t bytes = 0;       // their bytes
  uint64_t totalSends = 0;  // the job's sends when known in advance; 0 when not
  uint64_t totalBytes = 0;
  uint32_t elapsedMs = 0;  // on the clock, since the job started
  bool cancelled = false;

  bool TotalKnown() const { return totalSends > 0; }
  // Per cent of the sends made, 0..100; -1 when the total is not known.
  int Percent() const {
    if (!TotalKnown()) return -1;
    return sends >= totalSends ? 100 : static_cast<int>(sends * 100 / totalSends);
  }
};
