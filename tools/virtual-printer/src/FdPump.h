#pragma once
// Serves one connected peer (a TCP connection or the pty's program) in the link's own
// thread, with a stream of its own in the session: reads what the peer sends and hands it to
// the session, writes the replies when they are due, writes bytes posted through the
// mailbox, shows a pending text run once the peer has been quiet for kIdleFlushMs, and ends
// a command the peer left incomplete after kCommandGapMs of quiet, and ends the rendered
// job after Renderer::kJobGapMs of quiet. Blocks only in poll(),
// woken by the peer, the mailbox or the next timer; never spins.
//
// Memory stays bounded whatever the peer does: a peer that does not read its replies makes
// the pump stop reading from it once kMaxUnsentBytes wait (the peer's writes then block, as
// with a printer whose buffer is full), so no byte is dropped and nothing grows.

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
  // Quiet after which a command still waiting for its bytes is shown as cut short.
  static constexpr std::chrono::milliseconds kCommandGapMs{1000};
  // Replies and posted bytes waiting for the peer beyond which the pump stops reading.
  static constexpr std::size_t kMaxUnsentBytes = 64 * 1024;

  enum class End {
    kStop,        // a stop was requested
    kDisconnect,  // the owner asked to drop the peer; the caller closes it and acks
    kPeerClosed,  // the peer closed or the fd failed
    kIdle,        // nothing arrived for the idle timeout
  };

  struct Settings {
    bool is_socket = false;  // write with send(MSG_NOSIGNAL): a vanished peer gives EPIPE
    // Close a peer that sent nothing for this long; zero never does.
    std::chrono::milliseconds idle_timeout{0};
  };

  FdPump(Session& session, LinkMailbox& mailbox, Session::Stream* stream, Settings settings);

  // Serves `fd` (non-blocking) until one of the ends above. After the peer shuts down its
  // sending side, the replies still due are written before kPeerClosed; on a stop, a
  // disconnect, an idle close or an error, replies not yet sent are dropped.
  End Serve(int fd);

 private:
  using Clock = std::chrono::steady_clock;
  struct Scheduled {
    Clock::time_point due;
    std::vector<uint8_t> bytes;
    bool track_reply;
  };

  void Schedule(std::vector<Reply> replies, Clock::time_point now);
  void MoveDueReplies(Clock::time_point now);
  void RunTimers(Clock::time_point now);
  int PollTimeoutMs(Clock::time_point now) const;
  std::size_t UnsentBytes() const { return out_.size() + scheduled_bytes_; }
  enum class ReadResult { kData, kEndOfInput, kGone };
  ReadResult ReadPeer(int fd);
  bool WritePeer(int fd);  // false when the peer is gone
  // The peer hung up while the pump was not reading (its replies had piled up): takes in
  // what it sent before it went, so the next peer of the same fd does not get it.
  void DrainClosedPeer(int fd);

  Session& session_;
  LinkMailbox& mailbox_;
  Session::Stream* stream_;
  Settings settings_;
  std::deque<Scheduled> scheduled_;   // replies waiting for their time, in order
  std::size_t scheduled_bytes_ = 0;   // bytes in scheduled_
  std::vector<uint8_t> out_;          // bytes due, not yet written
  bool quiet_flush_pending_ = false;  // bytes arrived since the last idle flush
  bool gap_check_pending_ = false;    // bytes arrived since the last command-gap check
  bool job_gap_pending_ = false;      // bytes arrived since the last rendered job ended
  Clock::time_point last_read_;
};

}  // namespace vp
