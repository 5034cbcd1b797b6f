/*
 * Drives a termios serial device through one atomic descriptor, m_fd. Open takes the port
 * exclusively, and Configure sets raw framing on that same descriptor. The reader thread blocks in
 * WaitForInput and then reads without blocking. Close swaps m_fd to -1 first, then sends pending
 * output, purges both queues and releases the port.
 */
#include "link/SerialPort.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "link/FdWriter.h"
#include "platform/StopSignal.h"

namespace {

struct BaudEntry {
  uint32_t rate;
  speed_t speed;
};
constexpr BaudEntry kBaudRates[] = {
    {9600, B9600}, {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200},
};

// Only the five table rates map. Any other rate, such as 14400, leaves speed unset and returns
// false, which Configure reports as EINVAL.
bool SpeedFor(uint32_t rate, speed_t& speed) {
  for (const BaudEntry& entry : kBaudRates)
    if (entry.rate == rate) {
      speed = entry.speed;
      return true;
    }
  return false;
}

// Applies the four port parameters to t; false when one is out of range.
bool ApplyFraming(termios& t, uint8_t byteSize, uint8_t parity, uint8_t stopBits) {
  // All four fields are cleared first, so bits from the terminal's previous settings cannot mix
  // with the new ones.
  t.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB);
  switch (byteSize) {
    case 7: t.c_cflag |= CS7; break;
    case 8: t.c_cflag |= CS8; break;
    default: return false;
  }
  switch (parity) {
    case 0: break;
    case 1: t.c_cflag |= PARENB | PARODD; break;
    case 2: t.c_cflag |= PARENB; break;
    default: return false;
  }
  switch (stopBits) {
    case 0: break;
    case 2: t.c_cflag |= CSTOPB; break;
    default: return false;
  }
  return true;
}

}  // namespace

CSerialPort::~CSerialPort() { Close(); }

bool CSerialPort::Open(const std::string& path, int& error) {
  Close();
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return false;
  }
  // flock keeps out a second open even by root, which TIOCEXCL alone does not.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // On a non-blocking lock, EWOULDBLOCK means another holder, so it is reported as EBUSY. The
    // descriptor is closed so it does not leak.
    error = errno == EWOULDBLOCK ? EBUSY : errno;
    ::close(fd);
    return false;
  }
  ::ioctl(fd, TIOCEXCL);
  // m_fd is stored only after the lock succeeds, so a failed Open leaves the port closed, since
  // Close ran at the start.
  m_fd = fd;
  return true;
}

bool CSerialPort::Configure(uint32_t baudRate, uint8_t byteSize, uint8_t parity, uint8_t stopBits, int& error) {
  const int fd = m_fd.load();
  termios t{};
  speed_t speed{};
  if (fd < 0) {
    error = EBADF;
    return false;
  }
  if (::tcgetattr(fd, &t) != 0) {
    error = errno;
    return false;
  }
  ::cfmakeraw(&t);
  // CLOCAL ignores the modem lines and CREAD turns the receiver on. Hardware and software flow
  // control are both switched off.
  t.c_cflag |= CLOCAL | CREAD;
  t.c_cflag &= ~CRTSCTS;
  t.c_iflag &= ~(IXON | IXOFF | IXANY);
  t.c_cc[VSTART] = 0x11;
  t.c_cc[VSTOP] = 0x13;
  // VMIN and VTIME of 0 make read return at once with whatever is there, matching O_NONBLOCK.
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  // Range checks come after tcgetattr, so an fd error is reported ahead of a bad setting. Nothing
  // is applied unless every value is valid.
  if (!SpeedFor(baudRate, speed) || !ApplyFraming(t, byteSize, parity, stopBits)) {
    error = EINVAL;
    return false;
  }
  ::cfsetispeed(&t, speed);
  ::cfsetospeed(&t, speed);
  if (::tcsetattr(fd, TCSANOW, &t) != 0) {
    error = errno;
    return false;
  }
  ::tcflush(fd, TCIOFLUSH);
  return true;
}

void CSerialPort::Close() {
  // exchange lets only one call close the descriptor, even when Close runs again from the
  // destructor.
  const int fd = m_fd.exchange(-1);
  if (fd < 0) return;
  // Output is drained before the purge, because TCIOFLUSH would otherwise discard bytes not yet
  // sent.
  DrainOutput(fd);
  ::tcflush(fd, TCIOFLUSH);
  // Exclusive mode outlives our descriptor when another process holds the
  // port open: clear it so the next open (by any user) is not refused.
  ::ioctl(fd, TIOCNXCL);
  ::close(fd);
}

void CSerialPort::DrainOutput(int fd) {
  // What the program handed over is sent before the port is purged: wait
  // (bounded) while the driver still holds output.
  using namespace std::chrono;
  // The wait polls every 1 ms until the deadline. A failing TIOCOUTQ ioctl ends the wait at once.
  const auto deadline = steady_clock::now() + milliseconds(kCloseDrainTimeoutMs);
  int pending = 0;
  while (::ioctl(fd, TIOCOUTQ, &pending) == 0 && pending > 0 && steady_clock::now() < deadline) ::poll(nullptr, 0, 1);
}

int CSerialPort::Write(const uint8_t* bytes, int length) {
  // For example, 10 bytes give 1000*10+20 = 10020 ms. Using int64_t keeps the product from
  // overflowing for long buffers.
  return FdWriter::WriteAll(m_fd, bytes, length, int64_t{kWriteTimeoutPerByteMs} * length + kWriteTimeoutConstantMs);
}

int CSerialPort::PendingInput() const {
  int pending = 0;
  const int fd = m_fd.load();
  if (fd < 0 || ::ioctl(fd, FIONREAD, &pending) != 0) return -1;
  return pending;
}

int CSerialPort::Read(uint8_t* buffer, int size) {
  const int fd = m_fd.load();
  if (fd < 0) return -1;
  const ssize_t n = ::read(fd, buffer, static_cast<size_t>(size));
  if (n >= 0) return static_cast<int>(n);
  // EAGAIN (nothing there yet) and EINTR count as zero bytes, not as a failure.
  return (errno == EAGAIN || errno == EINTR) ? 0 : -1;
}

CSerialPort::WaitResult CSerialPort::WaitForInput(CStopSignal& stop) {
  const int fd = m_fd.load();
  if (fd < 0) return WaitResult::Gone;
  for (;;) {
    // The stop signal's descriptor is polled together with the port, so Close can wake a reader
    // that waits with no timeout.
    pollfd fds[2] = {{fd, POLLIN, 0}, {stop.WakeFd(), POLLIN, 0}};
    const int rc = ::poll(fds, 2, -1);
    if (rc < 0) {
      if (errno == EINTR) continue;
      return WaitResult::Gone;
    }
    // Stop is checked before the port, so a closing link is not read even when data arrived in the
    // same poll.
    if (stop.Stopped()) return WaitResult::Stopped;
    if (fds[0].revents & POLLIN) return WaitResult::Readable;
    // After a hangup, bytes still queued are reported as Readable first; Gone comes only once they
    // have been read.
    if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL))
      return PendingInput() > 0 ? WaitResult::Readable : WaitResult::Gone;
  }
}
