#pragma once
// The receive queue shared by every link: a 1024-byte ring that holds at most
// 1023 bytes. One producer (a reader thread, or the socket handler) calls
// PutByte; one consumer (the receive parser on the UI thread) calls GetByte.
// The indexes are atomics with acquire/release ordering, so that pairing is
// race-free without a lock. The pauses on full/empty go through the clock.
#include <atomic>
#include <cstdint>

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
  // Consumer. Takes the oldest byte and returns 1; when empty it pauses
  // 5 ms, leaves out unchanged and returns 0.
  int GetByte(uint8_t& out);
  // The readers' whole-read rule: a read of n bytes is appended only when
  // n < 1024 - count; otherwise all n are dropped (and the user told).
  bool CanTakeWhole(int n) const { return n < kSize - GetCount(); }
  // Tests: place the indexes directly (queue must not be in use).
  void SetIndexesForTest(int head, int tail);

 private:
  uint8_t m_data[kSize];
  std::atomic<int> m_head{0};  // next write; advanced only by the producer
  std::atomic<int> m_tail{0};  // next read; advanced only by the consumer
};
