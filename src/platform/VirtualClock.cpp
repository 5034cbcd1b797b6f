/*
 * Simulated time for tests. The tick count moves only through Advance, which the sleeps call at
 * once. Every requested pause is logged under a mutex.
 */
#include "platform/VirtualClock.h"

#include <algorithm>

#include "platform/StopSignal.h"

uint32_t VirtualClock::GetTickCount() { return m_now.load(); }

void VirtualClock::Sleep(uint32_t ms) {
  {
    std::lock_guard lock(m_mutex);
    m_sleeps.push_back(ms);
  }
  Advance(ms);
}

bool VirtualClock::SleepUnless(uint32_t ms, CStopSignal& stop) {
  // When already stopped, this returns without advancing time or recording anything.
  if (stop.Stopped()) return true;
  Sleep(ms);
  // Reports a stop made by another thread during the advance.
  return stop.Stopped();
}

bool VirtualClock::SleepInSlices(uint32_t ms, uint32_t sliceMs, const std::function<bool()>& between) {
  {
    std::lock_guard lock(m_mutex);
    m_sleeps.push_back(ms);
  }
  for (uint32_t slept = 0; slept < ms;) {
    if (!between()) return false;
    // A zero slice counts as 1 ms so the loop always advances; 25 ms in 10 ms slices advances 10,
    // 10 and 5.
    const uint32_t step = std::min(std::max(sliceMs, 1u), ms - slept);
    Advance(step);
    slept += step;
  }
  return true;
}

void VirtualClock::Advance(uint32_t ms) { m_now.fetch_add(ms); }

std::vector<uint32_t> VirtualClock::Sleeps() const {
  std::lock_guard lock(m_mutex);
  return m_sleeps;
}

void VirtualClock::ClearSleeps() {
  std::lock_guard lock(m_mutex);
  m_sleeps.clear();
}
