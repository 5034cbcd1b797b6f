/*
 * Paces one send's wait for its device during a job. PollMs caps each poll at kSliceMs, and
 * KeepWaiting turns the job's loop once a real-time slice has passed. After a cancel, the wait
 * ends once Took has not been called for kStalledAfterMs.
 */
#include "platform/JobSendWait.h"

#include <algorithm>

#include "platform/Job.h"

// Both start at construction, so stall time counts from the send's start until the first Took.
JobSendWait::JobSendWait() : m_lastTook(std::chrono::steady_clock::now()), m_lastTurn(m_lastTook) {}

void JobSendWait::Took() { m_lastTook = std::chrono::steady_clock::now(); }

int JobSendWait::PollMs(int64_t leftMs) const {
  // A leftMs of 250 gives 10 in a job and 250 outside one; a negative leftMs gives 0.
  const int64_t bound = CJob::Running() ? std::min<int64_t>(leftMs, CJob::kSliceMs) : leftMs;
  return static_cast<int>(std::max<int64_t>(bound, 0));
}

bool JobSendWait::KeepWaiting() {
  using namespace std::chrono;
  if (!CJob::Running()) return true;
  // The device's wait is real time, whatever clock the job's pauses run on.
  const auto now = steady_clock::now();
  if (now - m_lastTurn >= milliseconds(CJob::kSliceMs)) {
    m_lastTurn = now;
    CJob::Turn();
  }
  if (!CJob::Cancelled()) return true;
  // Measured from the last Took: 300 ms since then keeps waiting, 1000 ms ends the send.
  m_endedStalled = steady_clock::now() - m_lastTook >= milliseconds(kStalledAfterMs);
  return !m_endedStalled;
}
