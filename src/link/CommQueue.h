#pragma once
// The receive queue shared by every link: a 1024-byte ring that holds at most
// 1023 bytes. Producers (the reader threads and the socket handler) append;
// the one consumer (the receive parser on the UI thread) calls GetByte. The
// indexes are atomics with acquire/release ordering, so the consumer needs no
// lock. Producers are serialised by a mutex: normally one link fills the
// queue, but a serial link may stay open while another transport is used.
// The pauses on full/empty go through the clock.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>

class CCommQueue {
 public:
  static constexpr int kSize = 1024;
  static constexpr int kCapacity = kSize - 1;
  static constexpr uint32_t kFullPauseMs = 1;
  static constexpr uint32_t kEmptyPauseMs = 5;

  CCommQueue();
  // Bytes held: (head - tail + 1024) mod 1024. Either thread.
  int GetCount() const;
  // Producer. Stores the byte and returns 1; when 1023 bytes are held it
  // pauses 1 ms, drops the byte and returns 0.
  int PutByte(uint8_t byte);
  // Producer. Appends all count bytes when the whole read fits (CanTakeWhole),
  // otherwise none; the check and the append are one step. True when appended.
  bool PutWhole(const uint8_t* bytes, int count);
  // Producer. PutByte for each byte in order; returns the bytes stored.
  int PutEach(const uint8_t* bytes, int count);
  // Producer (the readers). Calls read(buffer, n) with n = the room left,
  // at most maxBytes, and appends the count read returns: room, read and
  // append are one step for the producers, so what is read always fits and
  // the rest stays with the device. read must not block. Returns read's
  // result; 0 without calling read when the queue is full.
  template <class ReadFn>
  int PutRead(int maxBytes, ReadFn&& read) {
    std::lock_guard lock(m_producerMutex);
    const int room = std::min(maxBytes, kCapacity - GetCount());
    if (room <= 0) return 0;
    uint8_t buffer[kCapacity];
    const int n = read(buffer, room);
    for (int i = 0; i < std::min(n, room); ++i) PutByteLocked(buffer[i]);
    return n;
  }
  // Either thread.
  bool IsFull() const { return GetCount() == kCapacity; }
  // Consumer. Takes the oldest byte and returns 1; when empty it pauses
  // 5 ms, leaves out unchanged and returns 0.
  int GetByte(uint8_t& out);
  // Whether a read of n bytes fits whole: n < 1024 - count. (The readers no
  // longer read more than fits; see PutRead.)
  bool CanTakeWhole(int n) const { return n < kSize - GetCount(); }
  // Tests: place the indexes directly (queue must not be in use).
  void SetIndexesForTest(int head, int tail);

 private:
  int PutByteLocked(uint8_t byte);

  std::mutex m_producerMutex;  // serialises producers; the consumer never takes it
  uint8_t m_data[kSize];
  std::atomic<int> m_head{0};  // next write; advanced only by the producer
  std::atomic<int> m_tail{0};  // next read; advanced only by the consumer
};
