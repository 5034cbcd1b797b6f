#include "platform/RealClock.h"

#include <chrono>
#include <thread>

#include "platform/StopSignal.h"

uint32_t RealClock::GetTickCount() {
  using namespace std::chrono;
  return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void RealClock::Sleep(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

bool RealClock::SleepUnless(uint32_t ms, CStopSignal& stop) { return stop.WaitFor(std::chrono::milliseconds(ms)); }
