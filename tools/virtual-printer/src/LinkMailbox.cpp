/*
 * Passes requests from any thread to the link thread under one mutex and wakes that thread through
 * a pipe. Disconnects are counted as requested, taken and done, so each requester waits until the
 * link thread acknowledges a count that covers its own request.
 */
#include "LinkMailbox.h"

namespace vp {

void LinkMailbox::Post(const std::vector<uint8_t>& bytes) {
  {
    std::lock_guard lock(mutex_);
    outbox_.insert(outbox_.end(), bytes.begin(), bytes.end());
  }
  wake_.Wake();
}

void LinkMailbox::RequestStop() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.Wake();
}

bool LinkMailbox::RequestDisconnect(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  if (closed_) return true;
  // mine is this request's number; the wait ends once the done count reaches it.
  const uint64_t mine = ++disconnects_requested_;
  wake_.Wake();
  return acked_cv_.wait_for(lock, timeout, [&] { return disconnects_done_ >= mine; });
}

LinkMailbox::Requests LinkMailbox::Take() {
  // The pipe is emptied before the requests are read, so a request posted after the read writes to
  // the pipe again and wakes the thread.
  wake_.Drain();
  std::lock_guard lock(mutex_);
  Requests r;
  r.stop = stop_;
  r.disconnect = disconnects_requested_ > disconnects_taken_;
  disconnects_taken_ = disconnects_requested_;
  r.bytes.swap(outbox_);
  return r;
}

void LinkMailbox::AckDisconnect() {
  {
    std::lock_guard lock(mutex_);
    disconnects_done_ = disconnects_taken_;
  }
  acked_cv_.notify_all();
}

void LinkMailbox::Close() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
    // Making all three counts equal makes every pending wait succeed; closed_ makes later requests
    // return true at once.
    disconnects_done_ = disconnects_taken_ = disconnects_requested_;
  }
  acked_cv_.notify_all();
}

}  // namespace vp
