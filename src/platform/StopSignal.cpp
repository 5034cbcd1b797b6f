/*
 * Keeps one stop flag in three forms: a mutex-guarded bool, a condition variable for timed waits,
 * and an eventfd counter that poll() can watch.
 */
#include "platform/StopSignal.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

// Non-blocking, so Reset's read returns at once when nothing was written.
CStopSignal::CStopSignal() : m_eventFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

CStopSignal::~CStopSignal() {
  if (m_eventFd >= 0) ::close(m_eventFd);
}

void CStopSignal::Stop() {
  {
    std::lock_guard lock(m_mutex);
    m_stopped = true;
  }
  // Notified after the lock is released, so woken waiters can take it at once.
  m_cv.notify_all();
  const uint64_t one = 1;
  if (m_eventFd >= 0) [[maybe_unused]] auto n = ::write(m_eventFd, &one, sizeof one);
}

void CStopSignal::Reset() {
  std::lock_guard lock(m_mutex);
  m_stopped = false;
  uint64_t value = 0;
  // Reading an eventfd returns its count and sets it back to zero, so the fd stops being readable.
  if (m_eventFd >= 0) [[maybe_unused]] auto n = ::read(m_eventFd, &value, sizeof value);
}

bool CStopSignal::Stopped() const {
  std::lock_guard lock(m_mutex);
  return m_stopped;
}

bool CStopSignal::WaitFor(std::chrono::milliseconds timeout) {
  std::unique_lock lock(m_mutex);
  return m_cv.wait_for(lock, timeout, [this] { return m_stopped; });
}
