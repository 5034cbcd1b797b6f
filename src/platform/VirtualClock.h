#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/Clock.h"

// A clock for tests: Sleep advances the tick count at once and is recorded,
// so a test can check the pauses a job makes without waiting for them.
class VirtualClock : public Clock {
 public:
  uint32_t GetTickCount() override;
  void Sleep(uint32_t ms) override;
  bool SleepUnless(uint32_t ms, CStopSignal& stop) override;
  // Recorded as one Sleep of ms; the time advances slice by slice, with
  // between() called before each.
  bool SleepInSlices(uint32_t ms, uint32_t sliceMs, const std::function<bool()>& between) override;

  void Advance(uint32_t ms);
  std::vector<uint32_t> Sleeps() const;  // every Sleep made so far, in order
  void ClearSleeps();

 private:
  std::atomic<uint32_t> m_now{1000};
  mutable std::mutex m_mutex;  // protects m_sleeps
  std::vector<uint32_t> m_sleeps;
};
