/*
 * Gives tests their end of a printer link as one owned file descriptor. ConnectTcp or OpenSerial
 * opens it, Write sends every byte, and Read, ReadFor and WaitClosed each poll against one
 * deadline fixed at entry, so several partial reads never add up past the timeout. A failed open
 * yields a peer holding -1, which Ok reports. Moving hands the descriptor over and leaves -1
 * behind, so only one object closes it.
 */
#include "TestPeer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace vptest {

namespace {
using Clock = std::chrono::steady_clock;

int MsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  // Clamped at 0 because poll waits without limit on a negative timeout; once the deadline has
  // passed, poll only checks for data already there.
  return left > 0 ? static_cast<int>(left) : 0;
}
}  // namespace

TestPeer TestPeer::ConnectTcp(uint16_t port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(port);
  if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    if (fd >= 0) ::close(fd);
    return TestPeer();
  }
  return TestPeer(fd);
}

TestPeer TestPeer::OpenSerial(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios tio{};
  if (fd < 0 || ::tcgetattr(fd, &tio) != 0) {
    if (fd >= 0) ::close(fd);
    return TestPeer();
  }
  ::cfmakeraw(&tio);
  ::tcsetattr(fd, TCSANOW, &tio);
  return TestPeer(fd);
}

TestPeer::~TestPeer() { Close(); }

TestPeer::TestPeer(TestPeer&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

TestPeer& TestPeer::operator=(TestPeer&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

bool TestPeer::Write(const std::vector<uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    // An interrupted write is retried; a return of 0 or any other error gives up.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

std::vector<uint8_t> TestPeer::Read(std::size_t count, std::chrono::milliseconds timeout) {
  std::vector<uint8_t> out;
  const Clock::time_point deadline = Clock::now() + timeout;
  while (out.size() < count) {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, MsLeft(deadline)) <= 0) break;
    uint8_t buf[4096];
    // Reading no more than is still wanted leaves later bytes for the next call: with two bytes
    // pending, Read(1) returns one and the other stays.
    const ssize_t n = ::read(fd_, buf, std::min(sizeof buf, count - out.size()));
    if (n <= 0) break;
    out.insert(out.end(), buf, buf + n);
  }
  return out;
}

std::vector<uint8_t> TestPeer::ReadFor(std::chrono::milliseconds window) {
  std::vector<uint8_t> out;
  const Clock::time_point deadline = Clock::now() + window;
  for (;;) {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, MsLeft(deadline)) <= 0) break;
    uint8_t buf[4096];
    const ssize_t n = ::read(fd_, buf, sizeof buf);
    if (n <= 0) break;
    out.insert(out.end(), buf, buf + n);
  }
  return out;
}

bool TestPeer::WaitClosed(std::chrono::milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  for (;;) {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, MsLeft(deadline)) <= 0) return false;
    uint8_t buf[256];
    // End of file or a read error counts as hung up; data only keeps the loop going.
    if (::read(fd_, buf, sizeof buf) <= 0) return true;
  }
}

void TestPeer::ShutdownWrite() { ::shutdown(fd_, SHUT_WR); }

void TestPeer::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace vptest
