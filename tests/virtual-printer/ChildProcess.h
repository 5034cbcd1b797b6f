#pragma once
// A program started for a test, with its standard output on a pipe. Every wait is bounded by
// the timeout it is given; a child still running when the object goes away is killed.

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace vptest {

class ChildProcess {
 public:
  ChildProcess(const std::string& path, const std::vector<std::string>& args);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // The next line of standard output without its newline, or "" when none came within
  // `timeout` or the output ended.
  std::string ReadLine(std::chrono::milliseconds timeout);
  // Sends `signal` and waits for the exit: the exit status, 128 + the signal that ended it,
  // or -1 if it did not end within `timeout`.
  int StopWith(int signal, std::chrono::milliseconds timeout);
  // Waits for the exit without a signal; same results as StopWith.
  int Wait(std::chrono::milliseconds timeout);

 private:
  pid_t pid_ = -1;
  int out_fd_ = -1;
  bool exited_ = false;
  std::string buffer_;  // output read but not yet returned as lines
};

}  // namespace vptest
