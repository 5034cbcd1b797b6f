#include "link/UsbPrinterDevice.h"

#include "link/FdWriter.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

CUsbPrinterDevice::~CUsbPrinterDevice() { Close(); }

bool CUsbPrinterDevice::Open(const std::string& path, int& error) {
  Close();
  const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return false;
  }
  m_fd = fd;
  return true;
}

void CUsbPrinterDevice::Close() {
  const int fd = m_fd.exchange(-1);
  if (fd >= 0) ::close(fd);
}

int CUsbPrinterDevice::Write(const uint8_t* bytes, int length) {
  // The driver takes a write in pieces and says "try again" while its last
  // transfer is under way: every byte is handed over, within the bound.
  return FdWriter::WriteAll(m_fd, bytes, length, kWriteTimeoutMs + length);
}

int CUsbPrinterDevice::Read(uint8_t* buffer, int size) {
  const int fd = m_fd.load();
  if (fd < 0) return -1;
  const ssize_t n = ::read(fd, buffer, static_cast<size_t>(size));
  if (n > 0) return static_cast<int>(n);
  if (n < 0 && errno != EAGAIN && errno != EINTR) return -1;
  // usblp returns 0 for an empty packet from the printer and EAGAIN before
  // data arrives; a hung-up terminal returns 0 for ever.
  return HungUp() ? -1 : 0;
}

bool CUsbPrinterDevice::HungUp() const {
  // A device that has gone away says so on poll().
  pollfd p{m_fd.load(), POLLIN, 0};
  if (p.fd < 0) return true;
  if (::poll(&p, 1, 0) < 0) return errno != EINTR;
  return (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

bool CUsbPrinterDevice::HasInput() const {
  pollfd p{m_fd.load(), POLLIN, 0};
  if (p.fd < 0) return false;
  return ::poll(&p, 1, 0) > 0 && p.revents != 0;
}
