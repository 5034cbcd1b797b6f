#pragma once
// Small figures every benchmark prints: elapsed milliseconds, medians and
// percentiles, the CPU time of a process and its resident memory.
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace bench {

using SteadyClock = std::chrono::steady_clock;

inline double Ms(SteadyClock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
inline double MsSince(SteadyClock::time_point since) { return Ms(SteadyClock::now() - since); }

// The value at fraction p (0..1) of the sorted samples; 0 for none.
double Percentile(std::vector<double> samples, double p);
inline double Median(std::vector<double> samples) { return Percentile(std::move(samples), 0.5); }

// CPU time (user + system, every thread) of this process, in milliseconds.
double ProcessCpuMs();
// CPU time of the calling thread, in milliseconds.
double ThreadCpuMs();
// CPU time of every thread of process pid (from /proc, to the nanosecond), in milliseconds; -1 when it is gone.
double ProcessCpuMs(pid_t pid);
// A "Vm...:" field of /proc/<pid>/status in KiB (VmRSS now, VmHWM the peak); -1 when unreadable.
long StatusKiB(pid_t pid, const char* field);

// The benchmark table (Markdown), whose rows every benchmark program prints:
// link, figure, what was run, measured, floor, ratio, target, met.
void PrintTableHeader();
void PrintTableRow(const std::vector<std::string>& cells);
// value with the given decimals, and a thousands separator in the whole part.
std::string Fixed(double value, int decimals);
// "yes", or "no" with by how much the measured value misses its bound.
std::string Met(double measured, double bound, bool atMost);

}  // namespace bench
