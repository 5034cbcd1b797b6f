#pragma once
// A pause that keeps the UI thread's events flowing: posted messages (replies
// from the links) are handled while it waits.
#include <cstdint>

class MessagePump {
 public:
  // Waits ms by the clock's tick count while dispatching the UI thread's
  // events, one pass every kPassMs; returns at once for 0.
  static void WaitWithMessages(uint32_t ms);

  static constexpr uint32_t kPassMs = 10;
};
