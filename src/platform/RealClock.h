#pragma once
#include "platform/Clock.h"

// Wall-clock time: a monotonic tick count and real sleeps.
class RealClock : public Clock {
 public:
  uint32_t GetTickCount() override;
  void Sleep(uint32_t ms) override;
  bool SleepUnless(uint32_t ms, CStopSignal& stop) override;
  bool SleepInSlices(uint32_t ms, uint32_t sliceMs, const std::function<bool()>& between) override;
};
