#pragma once
// Bounded waiting for tests: keep the UI thread's event loop running until a
// condition holds or the time is up.
#include <functional>

// Processes events until done() is true or timeoutMs passed; returns done().
bool PumpUntil(const std::function<bool()>& done, int timeoutMs);
// Processes events for ms milliseconds.
void PumpFor(int ms);
