/*
 * Computes the figures the benchmarks print. Percentiles come from a sorted copy of the samples.
 * CPU time comes from POSIX clocks, or for another process from the per-thread schedstat files
 * under /proc. Memory fields come from /proc status. Table rows are Markdown, with comma-grouped
 * numbers and a verdict against a bound, and each row is flushed as soon as it is printed.
 */
#include "BenchFigures.h"

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace bench {

double Percentile(std::vector<double> samples, double p) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  // Rounds to the nearest rank: for 5 samples and p 0.5, 0.5*4+0.5 = 2.5 truncates to 2, the
  // middle one; for 200 samples and p 0.9, index 179.
  const auto index = static_cast<size_t>(p * static_cast<double>(samples.size() - 1) + 0.5);
  return samples[std::min(index, samples.size() - 1)];
}

double ProcessCpuMs() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double ThreadCpuMs() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double ProcessCpuMs(pid_t pid) {
  // Each thread's time on a CPU in nanoseconds is the first field of its schedstat.
  std::error_code error;
  std::filesystem::directory_iterator tasks("/proc/" + std::to_string(pid) + "/task", error);
  // -1 when the task directory cannot be opened; a thread whose schedstat cannot be read adds 0.
  if (error) return -1;
  double ns = 0;
  for (const auto& task : tasks) {
    std::ifstream schedstat(task.path() / "schedstat");
    double onCpu = 0;
    if (schedstat >> onCpu) ns += onCpu;
  }
  return ns / 1e6;
}

long StatusKiB(pid_t pid, const char* field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  while (status >> key) {
    // Tokens are compared whole, so field must carry its colon, as in "VmRSS:".
    if (key == field) {
      long kib = -1;
      status >> kib;
      return kib;
    }
    // Skips the rest of a non-matching line, up to 4096 characters.
    status.ignore(1 << 12, '\n');
  }
  return -1;
}

void PrintTableHeader() {
  PrintTableRow({"Link", "Figure", "What was run", "Measured", "Floor", "Ratio", "Target", "Met"});
  PrintTableRow({"---", "---", "---", "---:", "---:", "---:", "---", "---"});
}

void PrintTableRow(const std::vector<std::string>& cells) {
  std::string line = "|";
  for (const std::string& cell : cells) line += " " + cell + " |";
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  const std::string plain = text;
  const size_t digitsFrom = plain[0] == '-' ? 1 : 0;
  // Without a decimal point, find gives npos and the whole string counts as digits.
  const size_t digitsTo = std::min(plain.find('.'), plain.size());
  std::string out = plain.substr(0, digitsFrom);
  for (size_t i = digitsFrom; i < digitsTo; ++i) {
    // For "1234567.89" digitsTo is 7, so commas go before i = 1 and i = 4, giving "1,234,567.89".
    if (i > digitsFrom && (digitsTo - i) % 3 == 0) out += ',';
    out += plain[i];
  }
  return out + plain.substr(digitsTo);
}

std::string Met(double measured, double bound, bool atMost) {
  const bool met = atMost ? measured <= bound : measured < bound;
  if (met) return "yes";
  // With bound 2 and measured 2.5, this gives "no (+25.0 %)".
  return "no (+" + Fixed((measured / bound - 1) * 100, 1) + " %)";
}

}  // namespace bench
