/*
 * Starts a test program with fork and execv, with its standard output redirected into a pipe the
 * parent reads. ReadLine splits that output into lines through buffer_, polling only until its
 * deadline. Wait reaps the child with non-blocking waitpid every 10 ms until its deadline, and
 * StopWith sends a signal first. exited_ records a reap, so the destructor kills and reaps only a
 * child that was not yet waited for.
 */
#include "ChildProcess.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vptest {

namespace {
using Clock = std::chrono::steady_clock;
constexpr useconds_t kExitPollUs = 10'000;

int MsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}
}  // namespace

ChildProcess::ChildProcess(const std::string& path, const std::vector<std::string>& args) {
  int out[2];
  // If the pipe can't be made, pid_ and out_fd_ stay -1 and the destructor does nothing.
  if (::pipe(out) != 0) return;
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::close(out[0]);
    ::close(out[1]);
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    // execv needs a null-terminated char* array, and its first entry is the path itself.
    argv.push_back(nullptr);
    ::execv(path.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  out_fd_ = out[0];
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0 && !exited_) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  if (out_fd_ >= 0) ::close(out_fd_);
}

std::string ChildProcess::ReadLine(std::chrono::milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  for (;;) {
    const std::size_t end = buffer_.find('\n');
    if (end != std::string::npos) {
      std::string line = buffer_.substr(0, end);
      buffer_.erase(0, end + 1);
      return line;
    }
    pollfd p{out_fd_, POLLIN, 0};
    // On a timeout or poll error this returns "", and a partial line stays in buffer_ for a later
    // call.
    if (::poll(&p, 1, MsLeft(deadline)) <= 0) return {};
    char chunk[512];
    const ssize_t n = ::read(out_fd_, chunk, sizeof chunk);
    if (n <= 0) return {};
    buffer_.append(chunk, static_cast<std::size_t>(n));
  }
}

int ChildProcess::StopWith(int signal, std::chrono::milliseconds timeout) {
  ::kill(pid_, signal);
  return Wait(timeout);
}

int ChildProcess::Wait(std::chrono::milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  int status = 0;
  while (Clock::now() < deadline) {
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      exited_ = true;
      // A child ended by a signal reports 128 plus the signal number, so SIGKILL gives 137.
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    ::usleep(kExitPollUs);
  }
  // exited_ stays false here, so the destructor will still kill and reap the child.
  return -1;
}

}  // namespace vptest
