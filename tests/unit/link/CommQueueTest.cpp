/*
 * Exercises CCommQueue, a byte ring whose count is the head index minus the tail index, wrapped,
 * and which holds at most 1023 bytes. A put on a full queue drops the byte and a get on an empty
 * one leaves its output alone; each records a short pause on the virtual clock. PutRead hands a
 * read callback a buffer no larger than the room left and keeps everything it returns.
 * SetIndexesForTest places the indexes directly so that the wrap and the full state can be reached
 * without many puts.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "VirtualClockScope.h"
#include "link/CommQueue.h"

namespace {

struct CountCase {
  int head, tail, count;
};

class CommQueueCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(CommQueueCount, CountFollowsTheIndexes) {
  CCommQueue queue;
  queue.SetIndexesForTest(GetParam().head, GetParam().tail);
  EXPECT_EQ(queue.GetCount(), GetParam().count);
}

// Worked: head 5, tail 1000 gives 5 - 1000 + 1024 = 29, and head 0, tail 1 gives 1023, a full
// queue.
INSTANTIATE_TEST_SUITE_P(Indexes, CommQueueCount,
                         ::testing::Values(CountCase{0, 0, 0}, CountCase{5, 1000, 29}, CountCase{1023, 0, 1023},
                                           CountCase{0, 1, 1023}, CountCase{10, 3, 7}));

// The full queue returns 0, keeps its count at 1023, and sleeps once for 1 ms.
TEST(CommQueue, FullQueueDropsTheByteAfterAOneMillisecondPause) {
  VirtualClockScope scope;
  CCommQueue queue;
  queue.SetIndexesForTest(1023, 0);
  EXPECT_EQ(queue.PutByte(0x41), 0);
  EXPECT_EQ(queue.GetCount(), 1023);
  EXPECT_EQ(scope.clock.Sleeps(), std::vector<uint32_t>{1});
}

// The empty queue returns 0, leaves out at 0x5A, and sleeps once for 5 ms.
TEST(CommQueue, EmptyQueueLeavesTheOutputAloneAfterAFiveMillisecondPause) {
  VirtualClockScope scope;
  CCommQueue queue;
  uint8_t out = 0x5A;
  EXPECT_EQ(queue.GetByte(out), 0);
  EXPECT_EQ(out, 0x5A);
  EXPECT_EQ(scope.clock.Sleeps(), std::vector<uint32_t>{5});
}

TEST(CommQueue, BytesComeOutInOrderAcrossTheWrap) {
  CCommQueue queue;
  // Starting at 1020 makes the ten bytes cross the end of the ring, so order is checked across the
  // wrap.
  queue.SetIndexesForTest(1020, 1020);
  for (uint8_t b = 1; b <= 10; ++b) ASSERT_EQ(queue.PutByte(b), 1);
  EXPECT_EQ(queue.GetCount(), 10);
  for (uint8_t b = 1; b <= 10; ++b) {
    uint8_t out = 0;
    ASSERT_EQ(queue.GetByte(out), 1);
    EXPECT_EQ(out, b);
  }
  EXPECT_EQ(queue.GetCount(), 0);
}

TEST(CommQueue, HoldsAtMost1023Bytes) {
  VirtualClockScope scope;
  CCommQueue queue;
  int stored = 0;
  for (int i = 0; i < 1100; ++i) stored += queue.PutByte(static_cast<uint8_t>(i));
  EXPECT_EQ(stored, 1023);
  EXPECT_EQ(queue.GetCount(), 1023);
}

// With 500 queued, 523 more reach exactly 1023 and fit, while 524 would pass the limit.
TEST(CommQueue, AReadIsTakenWholeOnlyWhenItFitsBelowTheLimit) {
  CCommQueue queue;
  for (int i = 0; i < 500; ++i) queue.PutByte(0);
  EXPECT_TRUE(queue.CanTakeWhole(523));
  EXPECT_FALSE(queue.CanTakeWhole(524));
}

// A reader asks the device for no more than the queue has room for, and
// the queue takes all it got.
TEST(CommQueue, AReadIsAskedForNoMoreThanTheRoomLeft) {
  struct Case {
    int queued;
    int maxBytes;
    int asked;  // -1: the device is not read
  };
  // Worked: 1000 queued leaves room for 23, so only 23 are asked for; with 1023 queued there is no
  // room, the callback is never called and the result is 0.
  const Case cases[] = {{0, 4096, 1023}, {1000, 4096, 23}, {0, 10, 10}, {1022, 4096, 1}, {1023, 4096, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.queued);
    CCommQueue queue;
    for (int i = 0; i < c.queued; ++i) queue.PutByte(0xEE);
    int asked = -1;
    const int result = queue.PutRead(c.maxBytes, [&](uint8_t* buffer, int size) {
      asked = size;
      for (int i = 0; i < size; ++i) buffer[i] = static_cast<uint8_t>(i);
      return size;
    });
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(result, std::max(c.asked, 0));
    EXPECT_EQ(queue.GetCount(), c.queued + std::max(c.asked, 0));
    uint8_t byte = 0;
    for (int i = 0; i < c.queued; ++i) queue.GetByte(byte);
    for (int i = 0; i < c.asked; ++i) {
      ASSERT_EQ(queue.GetByte(byte), 1);
      EXPECT_EQ(byte, static_cast<uint8_t>(i));
    }
  }
}

}  // namespace
