#pragma once
// Requests from API threads to one link thread: bytes to send to the peer, "drop the peer"
// and "stop". Any thread may post; only the link thread takes. The link thread polls WakeFd
// beside its sockets, so a request reaches it at once.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include "WakePipe.h"

namespace vp {

class LinkMailbox {
 public:
  struct Requests {
    bool stop = false;
    bool disconnect = false;
    std::vector<uint8_t> bytes;  // to send to the peer, in the order posted
  };

  void Post(const std::vector<uint8_t>& bytes);
  void RequestStop();
  // Asks the link thread to drop its current peer and waits until it has (or had none).
  // Returns false if that did not happen within `timeout`.
  bool RequestDisconnect(std::chrono::milliseconds timeout);

  // Link thread: takes the pending requests and empties the wake pipe.
  Requests Take();
  // Link thread: the disconnect requests taken so far are carried out.
  void AckDisconnect();
  // Link thread, as it ends: every disconnect request, now or later, counts as carried out.
  void Close();
  int WakeFd() const { return wake_.ReadFd(); }

 private:
  WakePipe wake_;
  std::mutex mutex_;                  // protects the members below
  std::condition_variable acked_cv_;  // signalled when disconnects_done_ grows
  bool stop_ = false;
  bool closed_ = false;
  std::vector<uint8_t> outbox_;
  uint64_t disconnects_requested_ = 0;
  uint64_t disconnects_taken_ = 0;
  uint64_t disconnects_done_ = 0;
};

}  // namespace vp
