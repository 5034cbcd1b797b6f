/*
 * Serves one peer fd in a loop. Each turn it takes the mailbox's requests, moves replies whose
 * time has come into out_, and fires the quiet timers. It then polls the peer and the mailbox's
 * wake fd with a timeout set to the nearest deadline. Each read hands the bytes to the session,
 * schedules the replies it returns with their delays, and re-arms the three quiet timers from
 * last_read_. Reading pauses while out_ and scheduled_ together hold kMaxUnsentBytes or more.
 */
#include "FdPump.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace vp {

namespace {
using Clock = std::chrono::steady_clock;
constexpr std::size_t kReadChunkBytes = 4096;

// Rounds the remaining time up, so 2.3 ms gives 3. A deadline more than 60 s away gives 60000, and
// the loop then recomputes it after waking.
int MsUntil(Clock::time_point now, Clock::time_point when) {
  if (when <= now) return 0;
  // Round up so the wake-up is never early and the loop does not spin on a 0 ms timeout.
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(when - now).count();
  return static_cast<int>(std::min<long long>(ms, 60'000));
}

// -1 means no deadline, so Earliest(-1, 40) is 40 and Earliest(10, 40) is 10.
int Earliest(int a, int b) { return a < 0 ? b : b < 0 ? a : std::min(a, b); }
}  // namespace

FdPump::FdPump(Session& session, LinkMailbox& mailbox, Session::Stream* stream, Settings settings)
    : session_(session), mailbox_(mailbox), stream_(stream), settings_(settings) {}

void FdPump::Schedule(std::vector<Reply> replies, Clock::time_point now) {
  for (Reply& r : replies) {
    // A cancel removes every track-data reply still waiting in scheduled_ and takes its size out
    // of scheduled_bytes_; bytes already moved to out_ are still sent.
    if (r.kind == Reply::Kind::kCancelTrackReads) {
      std::erase_if(scheduled_, [this](const Scheduled& s) {
        if (s.track_reply) scheduled_bytes_ -= s.bytes.size();
        return s.track_reply;
      });
      continue;
    }
    // Keep replies in request order even if the configured delay shrank meanwhile.
    Clock::time_point due = now + r.delay;
    // For example, if the previous reply is due at now+50 ms and this one's delay is 10 ms, this
    // one becomes due at now+50 ms too.
    if (!scheduled_.empty()) due = std::max(due, scheduled_.back().due);
    scheduled_bytes_ += r.bytes.size();
    scheduled_.push_back({due, std::move(r.bytes), r.kind == Reply::Kind::kTrackData});
  }
}

void FdPump::MoveDueReplies(Clock::time_point now) {
  // Checking only the front is enough because Schedule keeps due times non-decreasing.
  while (!scheduled_.empty() && scheduled_.front().due <= now) {
    out_.insert(out_.end(), scheduled_.front().bytes.begin(), scheduled_.front().bytes.end());
    scheduled_bytes_ -= scheduled_.front().bytes.size();
    scheduled_.pop_front();
  }
}

void FdPump::RunTimers(Clock::time_point now) {
  // Each timer fires once per burst of reads and is armed again only by ReadPeer, so a quiet peer
  // does not trigger it repeatedly.
  if (quiet_flush_pending_ && now >= last_read_ + kIdleFlushMs) {
    session_.OnIdle(stream_);
    quiet_flush_pending_ = false;
  }
  if (gap_check_pending_ && now >= last_read_ + kCommandGapMs) {
    if (session_.HasPending(stream_)) session_.EndPending(stream_);
    gap_check_pending_ = false;
  }
  if (job_gap_pending_ && now >= last_read_ + Renderer::kJobGapMs) {
    session_.EndJob(stream_);
    job_gap_pending_ = false;
  }
}

int FdPump::PollTimeoutMs(Clock::time_point now) const {
  // poll() treats -1 as an infinite timeout.
  int timeout = -1;  // nothing due: sleep until the peer or the mailbox wakes us
  if (!scheduled_.empty()) timeout = MsUntil(now, scheduled_.front().due);
  if (quiet_flush_pending_) timeout = Earliest(timeout, MsUntil(now, last_read_ + kIdleFlushMs));
  if (gap_check_pending_) timeout = Earliest(timeout, MsUntil(now, last_read_ + kCommandGapMs));
  if (job_gap_pending_) timeout = Earliest(timeout, MsUntil(now, last_read_ + Renderer::kJobGapMs));
  if (settings_.idle_timeout.count() > 0) {
    timeout = Earliest(timeout, MsUntil(now, last_read_ + settings_.idle_timeout));
  }
  return timeout;
}

FdPump::ReadResult FdPump::ReadPeer(int fd) {
  uint8_t buf[kReadChunkBytes];
  // Reads at most 4096 bytes per wake; anything more is picked up on the next poll.
  const ssize_t n = ::read(fd, buf, sizeof buf);
  if (n > 0) {
    const Clock::time_point now = Clock::now();
    Schedule(session_.OnReceived(stream_, {buf, static_cast<std::size_t>(n)}), now);
    quiet_flush_pending_ = gap_check_pending_ = job_gap_pending_ = true;
    last_read_ = now;
    return ReadResult::kData;
  }
  if (n == 0) return ReadResult::kEndOfInput;
  // A spurious wake-up or an interrupted read counts as data, so the loop just polls again.
  if (errno == EAGAIN || errno == EINTR) return ReadResult::kData;
  return ReadResult::kGone;  // EIO: the pty's program closed it; ECONNRESET and the like
}

// Reads until read() returns 0 or fails, giving everything to the session and discarding the
// replies.
void FdPump::DrainClosedPeer(int fd) {
  uint8_t buf[kReadChunkBytes];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0) return;
    session_.OnReceived(stream_, {buf, static_cast<std::size_t>(n)});  // nobody to reply to
  }
}

bool FdPump::WritePeer(int fd) {
  // Sockets use MSG_NOSIGNAL, so a vanished peer returns EPIPE instead of raising SIGPIPE.
  const ssize_t n =
      settings_.is_socket ? ::send(fd, out_.data(), out_.size(), MSG_NOSIGNAL) : ::write(fd, out_.data(), out_.size());
  if (n > 0) {
    session_.OnSent(stream_, {out_.data(), static_cast<std::size_t>(n)});
    // On a partial write only the sent prefix is removed, and OnSent sees exactly those bytes.
    out_.erase(out_.begin(), out_.begin() + n);
    return true;
  }
  return n < 0 && (errno == EAGAIN || errno == EINTR);
}

FdPump::End FdPump::Serve(int fd) {
  // The pump may serve one peer after another, so all per-peer state is reset here.
  scheduled_.clear();
  scheduled_bytes_ = 0;
  out_.clear();
  quiet_flush_pending_ = gap_check_pending_ = job_gap_pending_ = false;
  last_read_ = Clock::now();
  bool input_ended = false;  // the peer shut down its sending side; it may still read
  for (;;) {
    LinkMailbox::Requests requests = mailbox_.Take();
    if (requests.stop) return End::kStop;
    if (requests.disconnect) return End::kDisconnect;
    out_.insert(out_.end(), requests.bytes.begin(), requests.bytes.end());

    const Clock::time_point now = Clock::now();
    MoveDueReplies(now);
    RunTimers(now);
    // A peer that only shut down its sending side still gets the replies it asked for.
    if (input_ended && out_.empty() && scheduled_.empty()) return End::kPeerClosed;
    if (settings_.idle_timeout.count() > 0 && now >= last_read_ + settings_.idle_timeout) return End::kIdle;
    // At 64 KiB unsent, for example, POLLIN is dropped until writes bring the total below the
    // limit.
    const bool read = !input_ended && UnsentBytes() < kMaxUnsentBytes;
    const short events = static_cast<short>((read ? POLLIN : 0) | (out_.empty() ? 0 : POLLOUT));
    // The mailbox's wake fd lets the owner interrupt a long poll with a stop, disconnect or bytes
    // to send.
    pollfd fds[2] = {{fd, events, 0}, {mailbox_.WakeFd(), POLLIN, 0}};
    // Any poll() failure other than an interrupt ends the peer.
    if (::poll(fds, 2, PollTimeoutMs(now)) < 0) {
      if (errno == EINTR) continue;
      return End::kPeerClosed;
    }
    // POLLIN is handled before a hang-up, so data that arrives together with POLLHUP is still read
    // through ReadPeer.
    if ((fds[0].revents & POLLIN) != 0) {
      const ReadResult result = ReadPeer(fd);
      if (result == ReadResult::kGone) return End::kPeerClosed;
      input_ended = result == ReadResult::kEndOfInput;
    } else if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
      DrainClosedPeer(fd);
      return End::kPeerClosed;
    }
    // A write is tried only when POLLOUT was requested and bytes remain; a hard failure ends the
    // peer.
    if ((fds[0].revents & POLLOUT) != 0 && !out_.empty() && !WritePeer(fd)) return End::kPeerClosed;
  }
}

}  // namespace vp
