#pragma once
// The readers' side of the receive queue (serial and USB links). A reader
// takes from its device only what the queue has room for and leaves the rest
// in the driver for its next round, so no received byte is dropped, however
// long the reply. When the queue is full while the device holds more, the
// reader has the queue drained (BytesQueued) and waits for room; only a queue
// that stays full for kStaysFullMs, because the UI thread has stopped taking
// bytes, is reported to the user, once per such wait.
//
// Threads: each reader thread has its own feeder; the queue's other producers
// and its consumer may run meanwhile.
#include <cstdint>

#include "link/CommQueue.h"

class CStopSignal;
class ILinkEvents;

class QueueFeeder {
 public:
  // Between two looks at a full queue.
  static constexpr uint32_t kFullPauseMs = 10;
  // A queue full for this long (on the program's clock) means the UI thread
  // has stopped taking bytes: the user is told.
  static constexpr uint32_t kStaysFullMs = 2000;

  QueueFeeder(CCommQueue& queue, ILinkEvents& events) : m_queue(queue), m_events(events) {}

  bool IsFull() const { return m_queue.IsFull(); }
  // Reads with read(buffer, n), n at most maxBytes and the queue's room, and
  // appends what was read (CCommQueue::PutRead). Returns read's result; 0
  // without reading when the queue is full.
  template <class ReadFn>
  int Read(int maxBytes, ReadFn&& read) {
    return m_queue.PutRead(maxBytes, read);
  }
  // For a full queue while the device holds more: reports BytesQueued, then
  // waits until the queue has room. When it stays full for kStaysFullMs,
  // shows "m_QueueRead FULL!" (waiting for the box unless stop fires) and
  // goes on waiting. True once there is room; false when stop fired.
  bool WaitForRoom(CStopSignal& stop);

 private:
  CCommQueue& m_queue;
  ILinkEvents& m_events;
};
