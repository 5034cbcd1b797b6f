/*
 * Implements the clock with std::chrono's steady clock and real thread sleeps, including pauses
 * that a stop signal can end early and pauses split into slices.
 */
#include "platform/RealClock.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/StopSignal.h"

uint32_t RealClock::GetTickCount() {
  using namespace std::chrono;
  // The count is cut to 32 bits, so it wraps about every 49.7 days.
  return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void RealClock::Sleep(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// True as soon as stop fires, otherwise true or false from the signal when the timeout ends.
bool RealClock::SleepUnless(uint32_t ms, CStopSignal& stop) { return stop.WaitFor(std::chrono::milliseconds(ms)); }

bool RealClock::SleepInSlices(uint32_t ms, uint32_t sliceMs, const std::function<bool()>& between) {
  // Slices end on one deadline, so the time between() takes is part of the
  // pause, not added to it.
  using namespace std::chrono;
  const auto deadline = steady_clock::now() + milliseconds(ms);
  const auto slice = milliseconds(sliceMs);
  for (auto left = deadline - steady_clock::now(); left > steady_clock::duration::zero();
       left = deadline - steady_clock::now()) {
    if (!between()) return false;
    // The last slice ends at the deadline: 25 ms in 10 ms slices sleeps 10, 10 and 5 ms when
    // between() takes no time.
    std::this_thread::sleep_until(std::min(steady_clock::now() + slice, deadline));
  }
  return true;
}
