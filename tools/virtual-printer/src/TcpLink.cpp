#include "TcpLink.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "FdPump.h"
#include "SystemError.h"

namespace vp {

namespace {
constexpr int kListenBacklog = 4;
constexpr int kAcceptRetryMs = 100;

}  // namespace

TcpLink::TcpLink(Session& session) : session_(session) {}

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
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, kListenBacklog) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    error = SystemError("127.0.0.1:" + std::to_string(port), errno);
    ::close(fd);
    return 0;
  }
  listen_fd_ = fd;
  thread_ = std::thread([this] { Run(); });
  return ntohs(addr.sin_port);
}

void TcpLink::Stop() {
  if (!thread_.joinable()) return;
  mailbox_.RequestStop();
  thread_.join();
  ::close(listen_fd_);
  listen_fd_ = -1;
}

void TcpLink::ServeClient(int client_fd, bool& stop) {
  const int on = 1;
  ::setsockopt(client_fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);  // replies are tiny
  FdPump pump(session_, mailbox_, "tcp", true);
  const FdPump::End end = pump.Serve(client_fd);
  ::close(client_fd);
  session_.OnPeerClosed();
  if (end == FdPump::End::kDisconnect) mailbox_.AckDisconnect();
  stop = end == FdPump::End::kStop;
}

void TcpLink::Run() {
  bool stop = false;
  while (!stop) {
    pollfd fds[2] = {{listen_fd_, POLLIN, 0}, {mailbox_.WakeFd(), POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0 && errno != EINTR) break;
    const LinkMailbox::Requests requests = mailbox_.Take();  // bytes for nobody are dropped
    if (requests.stop) break;
    if (requests.disconnect) mailbox_.AckDisconnect();  // nobody connected: nothing to close
    if ((fds[0].revents & POLLIN) == 0) continue;
    const int client = ::accept4(listen_fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (client >= 0) {
      ServeClient(client, stop);
    } else if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
      // Out of resources: the connection stays queued; try again a little later, not at once.
      pollfd wake{mailbox_.WakeFd(), POLLIN, 0};
      ::poll(&wake, 1, kAcceptRetryMs);
    }
  }
}

}  // namespace vp
