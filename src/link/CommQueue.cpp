/*
 * Producers write under m_producerMutex through PutByteLocked, while GetByte reads without a lock
 * and relies on the release stores of head and tail.
 */
#include "link/CommQueue.h"

#include <cstring>

#include "platform/Clock.h"

CCommQueue::CCommQueue() { std::memset(m_data, 0, sizeof m_data); }

int CCommQueue::GetCount() const {
  const int head = m_head.load(std::memory_order_acquire);
  const int tail = m_tail.load(std::memory_order_acquire);
  // With head 5 and tail 1020 this gives (5 - 1020 + 1024) % 1024 = 9.
  return (head - tail + kSize) % kSize;
}

int CCommQueue::PutByte(uint8_t byte) {
  std::lock_guard lock(m_producerMutex);
  return PutByteLocked(byte);
}

bool CCommQueue::PutWhole(const uint8_t* bytes, int count) {
  std::lock_guard lock(m_producerMutex);
  if (!CanTakeWhole(count)) return false;
  for (int i = 0; i < count; ++i) PutByteLocked(bytes[i]);
  return true;
}

int CCommQueue::PutEach(const uint8_t* bytes, int count) {
  std::lock_guard lock(m_producerMutex);
  int stored = 0;
  for (int i = 0; i < count; ++i) stored += PutByteLocked(bytes[i]);
  return stored;
}

int CCommQueue::PutByteLocked(uint8_t byte) {
  if (GetCount() == kCapacity) {
    Clock::Current().Sleep(kFullPauseMs);
    return 0;
  }
  const int head = m_head.load(std::memory_order_relaxed);
  m_data[head] = byte;
  // The byte is stored before head is published, so a consumer that sees the new head also reads
  // the byte.
  m_head.store((head + 1) % kSize, std::memory_order_release);
  return 1;
}

int CCommQueue::GetByte(uint8_t& out) {
  if (GetCount() == 0) {
    Clock::Current().Sleep(kEmptyPauseMs);
    return 0;
  }
  const int tail = m_tail.load(std::memory_order_relaxed);
  out = m_data[tail];
  // Advancing tail after the read frees the slot only once the byte has been taken.
  m_tail.store((tail + 1) % kSize, std::memory_order_release);
  return 1;
}

void CCommQueue::SetIndexesForTest(int head, int tail) {
  m_head.store(head % kSize);
  m_tail.store(tail % kSize);
}
