#pragma once
// Serves one connected peer (a TCP connection or a pty master) in the link's own thread:
// reads what the peer sends and hands it to the session, writes the replies when they are
// due, writes bytes posted through the mailbox, and shows a pending text run once the peer
// has been quiet for kIdleFlushMs. Blocks only in poll(), woken by the peer, the mailbox or
// the next reply that falls due; never spins.

#include <chrono>
#include <cstdint>
#include <deque>
#include <vector>

#include "LinkMailbox.h"
#include "Session.h"

namespace vp {

class FdPump {
 public:
  static constexpr std::chrono::milliseconds kIdleFlushMs{100};

  enum class End {
    kStop,        // a stop was requested
    kDisconnect,  // the owner asked to drop the peer; the caller closes it and acks
    kPeerClosed,  // the peer closed or the fd failed
  };

  // `is_socket`: write with send(MSG_NOSIGNAL), so a peer that vanished gives EPIPE instead of
  // killing the process with SIGPIPE.
  FdPump(Session& session, LinkMailbox& mailbox, const char* link_name, bool is_socket);

  // Serves `fd` (non-blocking) until one of the ends above. After the peer shuts down its
  // sending side, the replies still due are written before kPeerClosed; on a stop, a
  // disconnect or an error, replies not yet sent are dropped.
  End Serve(int fd);

 private:
  struct Scheduled {
    std::chrono::steady_clock::time_point due;
    std::vector<uint8_t> bytes;
    bool track_reply;
  };

  void Schedule(std::vector<Reply> replies, std::chrono::steady_clock::time_point now);
  void MoveDueReplies(std::chrono::steady_clock::time_point now);
  int PollTimeoutMs(std::chrono::steady_clock::time_point now) const;
  enum class ReadResult { kData, kEndOfInput, kGone };
  ReadResult ReadPeer(int fd);
  bool WritePeer(int fd);  // false when the peer is gone

  Session& session_;
  LinkMailbox& mailbox_;
  const char* link_name_;
  bool is_socket_;
  std::deque<Scheduled> scheduled_;  // replies waiting for their time, in order
  std::vector<uint8_t> out_;         // bytes due, not yet written
  bool quiet_flush_pending_ = false; // bytes arrived since the last idle flush
  std::chrono::steady_clock::time_point last_read_;
};

}  // namespace vp
