/*
 * Wraps a pseudo-terminal pair whose slave is set raw and kept open, while the test talks through
 * the nonblocking master. If openpty fails, m_master stays -1, so IsOpen is false, the sends
 * return false and Receive returns empty. SendAll and Receive bound their waits by a deadline and
 * use poll to wait for room or data.
 */
#include "PseudoTerminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

PseudoTerminal::PseudoTerminal() {
  char name[256] = {};
  // The 256-byte buffer receives the slave's device path, which the program under test opens.
  if (::openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) return;
  termios t{};
  ::tcgetattr(m_slave, &t);
  ::cfmakeraw(&t);
  ::tcsetattr(m_slave, TCSANOW, &t);
  ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
  m_slavePath = QString::fromLocal8Bit(name);
}

PseudoTerminal::~PseudoTerminal() {
  CloseMaster();
  if (m_slave >= 0) ::close(m_slave);
}

bool PseudoTerminal::Send(const QByteArray& bytes) {
  if (m_master < 0) return false;
  // A single nonblocking write, so it is true only if every byte fit at once; a partial or refused
  // write gives false.
  return ::write(m_master, bytes.constData(), static_cast<size_t>(bytes.size())) == bytes.size();
}

bool PseudoTerminal::SendAll(const QByteArray& bytes, int timeoutMs) {
  using namespace std::chrono;
  const auto deadline = steady_clock::now() + milliseconds(timeoutMs);
  qsizetype written = 0;
  while (m_master >= 0 && written < bytes.size()) {
    const ssize_t n = ::write(m_master, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
    if (n > 0) {
      written += n;
      continue;
    }
    const auto left = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
    // A zero write or EAGAIN/EINTR waits in poll for room until the deadline; any other error
    // stops the loop with a false result.
    if (left <= 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) break;
    pollfd p{m_master, POLLOUT, 0};
    ::poll(&p, 1, static_cast<int>(left));
  }
  return written == bytes.size();
}

QByteArray PseudoTerminal::Receive(int count, int timeoutMs) {
  using namespace std::chrono;
  QByteArray received;
  const auto deadline = steady_clock::now() + milliseconds(timeoutMs);
  while (m_master >= 0 && received.size() < count) {
    const auto left = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
    if (left <= 0) break;
    pollfd p{m_master, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
    char buffer[256];
    // Each read takes up to 256 bytes, so the result can exceed count; a timed-out poll loops back
    // to the deadline check.
    const ssize_t n = ::read(m_master, buffer, sizeof buffer);
    if (n > 0) received.append(buffer, static_cast<qsizetype>(n));
  }
  return received;
}

void PseudoTerminal::CloseMaster() {
  if (m_master >= 0) ::close(m_master);
  m_master = -1;
}
