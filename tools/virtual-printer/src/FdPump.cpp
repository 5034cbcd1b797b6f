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

int MsUntil(Clock::time_point now, Clock::time_point when) {
  if (when <= now) return 0;
  // Round up so the wake-up is never early and the loop does not spin on a 0 ms timeout.
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(when - now).count();
  return static_cast<int>(std::min<long long>(ms, 60'000));
}
}  // namespace

FdPump::FdPump(Session& session, LinkMailbox& mailbox, const char* link_name, bool is_socket)
    : session_(session), mailbox_(mailbox), link_name_(link_name), is_socket_(is_socket) {}

void FdPump::Schedule(std::vector<Reply> replies, Clock::time_point now) {
  for (Reply& r : replies) {
    if (r.kind == Reply::Kind::kCancelTrackReads) {
      std::erase_if(scheduled_, [](const Scheduled& s) { return s.track_reply; });
      continue;
    }
    // Keep replies in request order even if the configured delay shrank meanwhile.
    Clock::time_point due = now + r.delay;
    if (!scheduled_.empty()) due = std::max(due, scheduled_.back().due);
    scheduled_.push_back({due, std::move(r.bytes), r.kind == Reply::Kind::kTrackData});
  }
}

void FdPump::MoveDueReplies(Clock::time_point now) {
  while (!scheduled_.empty() && scheduled_.front().due <= now) {
    out_.insert(out_.end(), scheduled_.front().bytes.begin(), scheduled_.front().bytes.end());
    scheduled_.pop_front();
  }
}

int FdPump::PollTimeoutMs(Clock::time_point now) const {
  int timeout = -1;  // nothing due: sleep until the peer or the mailbox wakes us
  if (!scheduled_.empty()) timeout = MsUntil(now, scheduled_.front().due);
  if (quiet_flush_pending_) {
    const int idle = MsUntil(now, last_read_ + kIdleFlushMs);
    timeout = timeout < 0 ? idle : std::min(timeout, idle);
  }
  return timeout;
}

bool FdPump::ReadPeer(int fd) {
  uint8_t buf[kReadChunkBytes];
  const ssize_t n = ::read(fd, buf, sizeof buf);
  if (n > 0) {
    const Clock::time_point now = Clock::now();
    Schedule(session_.OnReceived({buf, static_cast<std::size_t>(n)}, link_name_), now);
    quiet_flush_pending_ = true;
    last_read_ = now;
    return true;
  }
  if (n < 0 && (errno == EAGAIN || errno == EINTR)) return true;
  return false;  // 0: orderly close; EIO: pty peer gone; ECONNRESET and the like
}

bool FdPump::WritePeer(int fd) {
  const ssize_t n = is_socket_ ? ::send(fd, out_.data(), out_.size(), MSG_NOSIGNAL)
                              : ::write(fd, out_.data(), out_.size());
  if (n > 0) {
    session_.OnSent({out_.data(), static_cast<std::size_t>(n)}, link_name_);
    out_.erase(out_.begin(), out_.begin() + n);
    return true;
  }
  return n < 0 && (errno == EAGAIN || errno == EINTR);
}

FdPump::End FdPump::Serve(int fd) {
  scheduled_.clear();
  out_.clear();
  quiet_flush_pending_ = false;
  for (;;) {
    LinkMailbox::Requests requests = mailbox_.Take();
    if (requests.stop) return End::kStop;
    if (requests.disconnect) return End::kDisconnect;
    out_.insert(out_.end(), requests.bytes.begin(), requests.bytes.end());

    Clock::time_point now = Clock::now();
    MoveDueReplies(now);
    if (quiet_flush_pending_ && now >= last_read_ + kIdleFlushMs) {
      session_.OnIdle();
      quiet_flush_pending_ = false;
    }
    pollfd fds[2] = {{fd, static_cast<short>(POLLIN | (out_.empty() ? 0 : POLLOUT)), 0},
                     {mailbox_.WakeFd(), POLLIN, 0}};
    if (::poll(fds, 2, PollTimeoutMs(now)) < 0) {
      if (errno == EINTR) continue;
      return End::kPeerClosed;
    }
    if ((fds[0].revents & POLLIN) != 0) {
      if (!ReadPeer(fd)) return End::kPeerClosed;
    } else if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
      return End::kPeerClosed;
    }
    if ((fds[0].revents & POLLOUT) != 0 && !out_.empty() && !WritePeer(fd)) return End::kPeerClosed;
  }
}

}  // namespace vp
