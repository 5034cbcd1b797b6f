#include "link/FdWriter.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

int FdWriter::WriteAll(int fd, const uint8_t* bytes, int length, int64_t timeoutMs) {
  if (fd < 0 || length <= 0) return 0;
  using namespace std::chrono;
  const auto deadline = steady_clock::now() + milliseconds(timeoutMs);
  int written = 0;
  while (written < length) {
    const ssize_t n = ::write(fd, bytes + written, static_cast<size_t>(length - written));
    if (n > 0) {
      written += static_cast<int>(n);
      continue;
    }
    if (n < 0 && errno != EAGAIN && errno != EINTR) break;
    const auto left = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
    if (left <= 0) break;
    pollfd p{fd, POLLOUT, 0};
    if (::poll(&p, 1, static_cast<int>(left)) < 0 && errno != EINTR) break;
    if (p.revents & (POLLERR | POLLHUP | POLLNVAL)) break;
  }
  return written;
}
