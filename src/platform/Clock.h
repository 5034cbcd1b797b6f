#pragma once
// The one clock behind every sleep and tick of the program. The real clock
// sleeps; the virtual clock used by tests advances at once, so a job with
// seconds of mandated pauses runs in milliseconds.
#include <cstdint>
#include <functional>

class CStopSignal;

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since an arbitrary start; wraps like the 32-bit tick count.
  virtual uint32_t GetTickCount() = 0;
  virtual void Sleep(uint32_t ms) = 0;
  // Sleeps ms unless stop is (or becomes) signalled; returns true when stopped.
  virtual bool SleepUnless(uint32_t ms, CStopSignal& stop) = 0;
  // Sleeps ms as one pause taken in slices of at most sliceMs, calling
  // between() before each slice; between() returning false ends the pause
  // there. True when the whole pause was slept. For 0 ms nothing is called.
  virtual bool SleepInSlices(uint32_t ms, uint32_t sliceMs, const std::function<bool()>& between) = 0;

  // The clock in force for the whole process (the real one unless a test set another).
  static Clock& Current();
  // Installs clock (not owned); nullptr restores the real clock.
  static void Install(Clock* clock);
};
