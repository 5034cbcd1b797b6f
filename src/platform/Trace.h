#pragma once
// Debug trace lines (printf-style) on standard output. Off by default; the
// command line turns them on. Safe to call from any thread.
void Trace(const char* format, ...) __attribute__((format(printf, 1, 2)));
void SetTraceEnabled(bool enabled);
bool TraceEnabled();
