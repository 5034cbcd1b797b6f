#pragma once
// The one clock behind every sleep and tick of the program. The real clock
// sleeps; the virtual clock used by tests advances at once, so a job with
// seconds of mandated pauses runs in milliseconds.
#include <cstdint>

class CStopSignal;

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since an arbitrary start; wraps like the 32-bit tick count.
  virtual uint32_t GetTickCount() = 0;
  virtual void Sleep(uint32_t ms) = 0;
  // Sleeps ms unless stop is (or becomes) signalled; returns true when stopped.
  virtual bool SleepUnless(uint32_t ms, CStopSignal& stop) = 0;

  // The clock in force for the whole process (the real one unless a test set another).
  static Clock& Current();
  // Installs clock (not owned); nullptr restores the real clock.
  static void Install(Clock* clock);
};
