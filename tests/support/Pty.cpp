/*
 * Opens a pseudo-terminal pair and sets the slave raw. It then closes the test's slave descriptor,
 * so only the program under test holds that side, and makes the master nonblocking. Write, Read
 * and Drain work on the master with poll-bounded waits, and Drain is built from repeated Read
 * calls. A failed openpty throws.
 */
#include "Pty.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

Pty::Pty() {
  int slave = -1;
  char name[256] = {};
  if (::openpty(&m_master, &slave, name, nullptr, nullptr) != 0) throw std::runtime_error("openpty failed");
  termios t{};
  ::tcgetattr(slave, &t);
  ::cfmakeraw(&t);
  ::tcsetattr(slave, TCSANOW, &t);
  ::close(slave);
  m_slavePath = name;
  ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
}

Pty::~Pty() { CloseMaster(); }

void Pty::Write(const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(m_master, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    pollfd p{m_master, POLLOUT, 0};
    // Each stall waits at most one second for room. After that, Write gives up silently with the
    // rest unwritten.
    if (::poll(&p, 1, 1000) <= 0) break;
  }
}

std::vector<uint8_t> Pty::Read(size_t count, int timeoutMs) {
  using namespace std::chrono;
  std::vector<uint8_t> got;
  const auto deadline = steady_clock::now() + milliseconds(timeoutMs);
  while (got.size() < count) {
    const auto left = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
    if (left <= 0) break;
    pollfd p{m_master, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
    uint8_t buffer[4096];
    // Up to 4096 bytes per read, so the result can exceed count. EAGAIN retries, and any other
    // error ends the read early.
    const ssize_t n = ::read(m_master, buffer, sizeof buffer);
    if (n > 0) got.insert(got.end(), buffer, buffer + n);
    else if (n < 0 && errno != EAGAIN) break;
  }
  return got;
}

// Collects until a quiet gap. Example: with quietMs 50 it stops 50 ms after the last byte. The
// deadline is checked only between Reads, so the total can exceed timeoutMs by up to quietMs.
std::vector<uint8_t> Pty::Drain(int quietMs, int timeoutMs) {
  using namespace std::chrono;
  std::vector<uint8_t> got;
  const auto deadline = steady_clock::now() + milliseconds(timeoutMs);
  while (steady_clock::now() < deadline) {
    std::vector<uint8_t> piece = Read(1, quietMs);
    if (piece.empty()) break;
    got.insert(got.end(), piece.begin(), piece.end());
  }
  return got;
}

void Pty::CloseMaster() {
  if (m_master >= 0) ::close(m_master);
  m_master = -1;
}
