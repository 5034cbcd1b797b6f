#pragma once
// The wait of one send for its device to take more bytes (a serial port or
// USB printer whose driver is full, a socket whose peer reads slowly), as a
// running job needs it: the send polls in slices of at most CJob::kSliceMs
// and the job's event loop turns between them, so the window stays alive
// and Escape is seen. A cancelled job lets its send finish while the device
// keeps taking bytes, so no command is left cut in two; a device that has
// taken nothing for kStalledAfterMs by then has stopped, and the send ends
// there. Outside a job the wait is as it always was: one poll to the bound.
//
// Threads: the UI thread (the only one that sends). Times are real time,
// as the device's own bounds are.
#include <chrono>
#include <cstdint>

class JobSendWait {
 public:
  // A device that takes no byte for this long has stopped (the serial
  // link's bound for one byte).
  static constexpr int kStalledAfterMs = 1000;

  JobSendWait();
  // The device took bytes.
  void Took();
  // How long the next poll may block, given the time left to the send's own bound.
  int PollMs(int64_t leftMs) const;
  // After each poll that did not find room: turns the job's event loop when
  // due; false when the send must end now (its job is cancelled and the
  // device has stopped taking data). Always true outside a job.
  bool KeepWaiting();
  // True once KeepWaiting ended the send.
  bool EndedStalled() const { return m_endedStalled; }

 private:
  std::chrono::steady_clock::time_point m_lastTook;
  std::chrono::steady_clock::time_point m_lastTurn;
  bool m_endedStalled = false;
};
