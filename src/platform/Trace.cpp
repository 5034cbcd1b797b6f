/*
 * Printf-style tracing behind an atomic flag, which any thread may set or test.
 */
#include "platform/Trace.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace {
std::atomic<bool> g_traceEnabled{false};
}

void SetTraceEnabled(bool enabled) { g_traceEnabled = enabled; }
bool TraceEnabled() { return g_traceEnabled; }

void Trace(const char* format, ...) {
  if (!g_traceEnabled) return;
  va_list args;
  va_start(args, format);
  std::vprintf(format, args);
  va_end(args);
  // Flushed on each call so that each line appears at once, even when stdout is a pipe.
  std::fflush(stdout);
}
