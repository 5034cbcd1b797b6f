// Two links filling the receive queue at once (a serial link left open while
// another transport is used) must not corrupt it: every byte comes out once,
// in its producer's order.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "link/CommQueue.h"

namespace {

// One round: two producers and the consumer on this thread.
void RunRound() {
  CCommQueue queue;
  constexpr int kReadsPerProducer = 100000;
  constexpr int kReadSize = 8;
  auto produce = [&](int producer) {
    // Producer 0 sends even values, producer 1 odd ones, each counting up;
    // a read the queue cannot take whole is offered again.
    uint8_t next = static_cast<uint8_t>(producer);
    for (int read = 0; read < kReadsPerProducer; ++read) {
      uint8_t bytes[kReadSize];
      for (uint8_t& b : bytes) b = next, next = static_cast<uint8_t>(next + 2);
      while (!queue.PutWhole(bytes, kReadSize)) std::this_thread::yield();
    }
  };
  std::atomic<bool> producing{true};
  std::thread first(produce, 0), second(produce, 1);
  std::thread joiner([&] {
    first.join();
    second.join();
    producing = false;
  });
  std::vector<uint8_t> got[2];
  uint8_t byte = 0;
  while (producing || queue.GetCount() > 0) {
    if (queue.GetCount() > 0 && queue.GetByte(byte)) got[byte & 1].push_back(byte);
    else std::this_thread::yield();
  }
  joiner.join();
  for (int producer = 0; producer < 2; ++producer) {
    ASSERT_EQ(got[producer].size(), static_cast<size_t>(kReadsPerProducer * kReadSize));
    for (size_t i = 0; i < got[producer].size(); ++i)
      ASSERT_EQ(got[producer][i], static_cast<uint8_t>(producer + 2 * i)) << "producer " << producer << " byte " << i;
  }
}

TEST(CommQueueProducers, ConcurrentProducersKeepEachStreamIntact) {
  // A race shows only now and then: several rounds make it likelier to show.
  for (int round = 0; round < 5 && !HasFatalFailure(); ++round) RunRound();
}

}  // namespace
