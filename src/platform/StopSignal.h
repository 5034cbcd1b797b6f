#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>

// A one-way "stop now" signal for a reader thread. Stop() wakes every wait on
// it at once: a timed pause, a poll() on WakeFd(), a wait for a message box.
// Reset() re-arms it for the next link. Any thread may call any member.
class CStopSignal {
 public:
  CStopSignal();
  ~CStopSignal();
  CStopSignal(const CStopSignal&) = delete;
  CStopSignal& operator=(const CStopSignal&) = delete;

  void Stop();
  void Reset();
  bool Stopped() const;
  // Waits up to timeout; returns true when stopped.
  bool WaitFor(std::chrono::milliseconds timeout);
  // Becomes readable once Stop() was called (for poll() beside a device).
  int WakeFd() const { return m_eventFd; }

 private:
  mutable std::mutex m_mutex;  // protects m_stopped
  std::condition_variable m_cv;
  bool m_stopped = false;
  int m_eventFd = -1;
};
