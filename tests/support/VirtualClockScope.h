#pragma once
#include "platform/VirtualClock.h"

// Installs a virtual clock for the lifetime of the scope.
class VirtualClockScope {
 public:
  VirtualClockScope() { Clock::Install(&clock); }
  ~VirtualClockScope() { Clock::Install(nullptr); }
  VirtualClock clock;
};
