/*
 * Runs the TCP side of the printer with one accepting thread and one thread per connection. Run
 * waits on the listening socket and its mailbox, reaps finished connection threads and accepts new
 * ones. Accept opens a session stream for each accepted socket and starts Serve, which moves bytes
 * between the socket and the session through FdPump until the connection ends, then closes the
 * stream and marks itself finished. connections_mutex_ guards the list that Send, Disconnect and
 * Stop read from other threads. Stop halts the accepting thread before the connection threads, so
 * no connection is added while they are joined.
 */
#include "TcpLink.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "FdPump.h"
#include "Format.h"
#include "SystemError.h"

namespace vp {

namespace {
constexpr int kListenBacklog = 16;
constexpr int kAcceptRetryMs = 100;

// Gives the line noted when a connection ends; e.g. an idle timeout of 1500 ms gives "closed:
// nothing arrived for 1.5 s (--idle-timeout)". The final return covers an End value the switch
// does not name.
std::string EndText(FdPump::End end, std::chrono::milliseconds idle_timeout) {
  switch (end) {
    case FdPump::End::kStop: return "closed: the printer stops";
    case FdPump::End::kDisconnect: return "closed by the printer";
    case FdPump::End::kPeerClosed: return "closed by the client";
    case FdPump::End::kIdle:
      return Format("closed: nothing arrived for %.1f s (--idle-timeout)",
                    static_cast<double>(idle_timeout.count()) / 1000);
  }
  return "closed";
}
}  // namespace

TcpLink::TcpLink(Session& session, std::chrono::milliseconds idle_timeout)
    : session_(session), idle_timeout_(idle_timeout) {}

TcpLink::~TcpLink() { Stop(); }

uint16_t TcpLink::Start(uint16_t port, std::string& error) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error = SystemError("socket", errno);
    return 0;
  }
  const int on = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // never reachable from other machines
  addr.sin_port = htons(port);
  socklen_t len = sizeof addr;
  // getsockname reads back the bound address, so a requested port of 0 returns the port the system
  // chose. Any failure closes the socket and reports the requested port.
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, kListenBacklog) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    error = SystemError("127.0.0.1:" + std::to_string(port), errno);
    ::close(fd);
    return 0;
  }
  listen_fd_ = fd;
  // listen_fd_ is set before the thread starts, so Run sees it.
  thread_ = std::thread([this] { Run(); });
  return ntohs(addr.sin_port);
}

void TcpLink::Stop() {
  // A link never started, or already stopped, has no joinable thread, so a repeated Stop returns
  // here.
  if (!thread_.joinable()) return;
  mailbox_.RequestStop();
  thread_.join();
  ::close(listen_fd_);
  listen_fd_ = -1;
  // The list is swapped out under the lock and joined outside it, because each ending Serve takes
  // connections_mutex_ to set finished and would block on a lock held during the join.
  std::list<std::shared_ptr<Connection>> connections;
  {
    std::lock_guard lock(connections_mutex_);
    connections.swap(connections_);
  }
  for (auto& c : connections) c->mailbox.RequestStop();
  for (auto& c : connections) c->thread.join();
}

void TcpLink::Send(const std::vector<uint8_t>& bytes) {
  std::lock_guard lock(connections_mutex_);
  // Each connection's mailbox gets its own copy of the bytes; with no connections they go nowhere.
  for (auto& c : connections_) c->mailbox.Post(bytes);
}

bool TcpLink::Disconnect(std::chrono::milliseconds timeout) {
  // Copying the shared pointers lets the waits run without the lock, and keeps each Connection
  // alive even if its thread finishes and is reaped meanwhile.
  std::vector<std::shared_ptr<Connection>> open;
  {
    std::lock_guard lock(connections_mutex_);
    open.assign(connections_.begin(), connections_.end());
  }
  bool all = true;
  // The request comes before &&, so every connection gets it even after one has failed.
  for (auto& c : open) all = c->mailbox.RequestDisconnect(timeout) && all;
  return all;
}

void TcpLink::Serve(Connection& connection, int fd, Session::Stream* stream) {
  const int on = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);  // replies are tiny
  sockaddr_in peer{};
  socklen_t len = sizeof peer;
  ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &len);
  session_.Note(stream->link, Format("connection from 127.0.0.1:%u", ntohs(peer.sin_port)));
  FdPump pump(session_, connection.mailbox, stream, {true, idle_timeout_});
  const FdPump::End end = pump.Serve(fd);
  ::close(fd);
  // The name is copied because CloseStream destroys the stream that holds it.
  const std::string link = stream->link;
  session_.CloseStream(stream);
  session_.Note(link, EndText(end, idle_timeout_));
  // Whichever way the connection ended, a disconnect request for it is now carried out.
  connection.mailbox.Close();
  {
    std::lock_guard lock(connections_mutex_);
    connection.finished = true;
  }
  mailbox_.Post({});  // wakes the accepting thread to join this one
}

void TcpLink::ReapFinished() {
  std::list<std::shared_ptr<Connection>> done;
  {
    std::lock_guard lock(connections_mutex_);
    for (auto it = connections_.begin(); it != connections_.end();) {
      if ((*it)->finished) {
        done.push_back(std::move(*it));
        it = connections_.erase(it);
      } else {
        ++it;
      }
    }
  }
  // The joins run outside the lock; each thread set its flag as its last locked step, so joining
  // never waits on this thread.
  for (auto& c : done) c->thread.join();
}

void TcpLink::Accept() {
  const int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (fd < 0) {
    // Other accept errors return at once, and Run polls again.
    if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
      // Out of resources: the connection stays queued; try again a little later, not at once.
      pollfd wake{mailbox_.WakeFd(), POLLIN, 0};
      ::poll(&wake, 1, kAcceptRetryMs);
    }
    return;
  }
  std::lock_guard lock(connections_mutex_);
  // The limit counts connections not yet reaped, including ones that have already finished.
  if (connections_.size() >= kMaxConnections) {
    ::close(fd);
    session_.Note("tcp", Format("refused a connection: %zu are open already", kMaxConnections));
    return;
  }
  auto connection = std::make_shared<Connection>();
  Connection& c = *connection;
  connections_.push_back(std::move(connection));
  // Named here, in accepting order, so the first client is "tcp" and the next "tcp2".
  Session::Stream* stream = session_.OpenStream("tcp");
  // The thread holds a reference to the Connection; the shared_ptr in connections_ keeps it alive
  // until ReapFinished or Stop has joined the thread.
  c.thread = std::thread([this, &c, fd, stream] { Serve(c, fd, stream); });
}

void TcpLink::Run() {
  for (;;) {
    pollfd fds[2] = {{listen_fd_, POLLIN, 0}, {mailbox_.WakeFd(), POLLIN, 0}};
    // An interrupted poll goes round again; any other poll error ends the accepting thread.
    if (::poll(fds, 2, -1) < 0 && errno != EINTR) break;
    // The mailbox is drained on each wake-up, and a stop request wins over a pending accept.
    if (mailbox_.Take().stop) break;
    ReapFinished();
    if ((fds[0].revents & POLLIN) != 0) Accept();
  }
}

}  // namespace vp
