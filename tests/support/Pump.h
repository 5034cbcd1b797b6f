#pragma once
// Bounded waiting for tests: keep the UI thread's event loop running until a
// condition holds or the time is up.
#include <chrono>
#include <functional>

constexpr int kPumpDefaultTimeoutMs = 5000;

// Processes events until done() is true or timeoutMs passed; returns done().
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = kPumpDefaultTimeoutMs);
// Processes events for ms milliseconds.
void PumpFor(int ms);

inline bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  return PumpUntil(done, static_cast<int>(timeout.count()));
}
inline void PumpFor(std::chrono::milliseconds duration) { PumpFor(static_cast<int>(duration.count())); }
