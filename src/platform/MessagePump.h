#pragma once
// A pause that keeps the UI thread's events flowing: posted messages (replies
// from the links) are handled while it waits.
#include <cstdint>

class MessagePump {
 public:
  // Waits ms by the clock's tick count while dispatching the UI thread's
  // events, one pass every kPassMs; returns at once for 0. During a job each
  // pass is one of the job's turns, and a cancel of the job ends the wait.
  static void WaitWithMessages(uint32_t ms);
  // One pass: the posted events, then whatever else is pending (timers,
  // paints, socket notifications, input), without waiting for more.
  static void Pass();

  static constexpr uint32_t kPassMs = 10;
};
