/*
 * Keeps the process-wide clock in an atomic pointer; it starts at a static real clock, which
 * Install with nullptr restores.
 */
#include "platform/Clock.h"

#include <atomic>

#include "platform/RealClock.h"

namespace {
RealClock g_realClock;
std::atomic<Clock*> g_clock{&g_realClock};
}  // namespace

Clock& Clock::Current() { return *g_clock.load(std::memory_order_acquire); }

void Clock::Install(Clock* clock) { g_clock.store(clock ? clock : &g_realClock, std::memory_order_release); }
