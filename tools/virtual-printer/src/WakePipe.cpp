/*
 * Implements the self-pipe: the constructor opens a non-blocking, close-on-exec pipe, or leaves
 * both descriptors at -1 so that Ok reports false; Drain reads until a read returns nothing.
 */
#include "WakePipe.h"

#include <fcntl.h>
#include <unistd.h>

namespace vp {

WakePipe::WakePipe() {
  int fds[2];
  if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0) {
    read_fd_ = fds[0];
    write_fd_ = fds[1];
  }
}

WakePipe::~WakePipe() {
  if (read_fd_ >= 0) ::close(read_fd_);
  if (write_fd_ >= 0) ::close(write_fd_);
}

void WakePipe::Wake() const {
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = ::write(write_fd_, &byte, 1);  // EAGAIN: already awake
}

void WakePipe::Drain() const {
  char buf[64];
  while (::read(read_fd_, buf, sizeof buf) > 0) {
  }
}

}  // namespace vp
