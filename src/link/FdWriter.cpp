#include "link/FdWriter.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "platform/JobSendWait.h"

int FdWriter::WriteAll(const std::atomic<int>& fd, const uint8_t* bytes, int length, int64_t timeoutMs) {
  const int device = fd.load();
  if (device < 0 || length <= 0) return 0;
  using namespace std::chrono;
  const auto deadline = steady_clock::now() + milliseconds(timeoutMs);
  JobSendWait wait;
  int written = 0;
  // The descriptor is used only while fd still holds it: a Close handled
  // during the wait's turns must not leave this write on a closed (or
  // reused) descriptor.
  while (written < length && fd.load() == device) {
    const ssize_t n = ::write(device, bytes + written, static_cast<size_t>(length - written));
    if (n > 0) {
      written += static_cast<int>(n);
      wait.Took();
      continue;
    }
    if (n < 0 && errno != EAGAIN && errno != EINTR) break;
    const auto left = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
    if (left <= 0) break;
    pollfd p{device, POLLOUT, 0};
    if (::poll(&p, 1, wait.PollMs(left)) < 0 && errno != EINTR) break;
    if (p.revents & (POLLERR | POLLHUP | POLLNVAL)) break;
    if (!wait.KeepWaiting()) break;
  }
  return written;
}
