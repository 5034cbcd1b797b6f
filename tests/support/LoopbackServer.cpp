#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace {

constexpr int kReadChunkBytes = 65536;
constexpr int kIdlePollMs = 100;

sockaddr_in LoopbackAddress(const std::string& address, uint16_t port) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  if (::inet_pton(AF_INET, address.c_str(), &addr.sin_addr) != 1 || (ntohl(addr.sin_addr.s_addr) >> 24) != 127)
    throw std::invalid_argument("LoopbackServer: not a 127.0.0.0/8 address: " + address);
  return addr;
}

}  // namespace

LoopbackServer::LoopbackServer() : LoopbackServer(Options{}) {}

LoopbackServer::LoopbackServer(Options options) {
  // Port 0 lets the system choose a free port. getsockname reads it back into addr, and the filler
  // connect reuses that filled-in addr.
  sockaddr_in addr = LoopbackAddress(options.address, 0);
  m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (options.receiveBufferBytes > 0)
    ::setsockopt(m_listenFd, SOL_SOCKET, SO_RCVBUF, &options.receiveBufferBytes, sizeof options.receiveBufferBytes);
  socklen_t len = sizeof addr;
  if (::bind(m_listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(m_listenFd, options.acceptClients ? 8 : 0) != 0 ||
      ::getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
    throw std::runtime_error("LoopbackServer: cannot listen");
  m_port = ntohs(addr.sin_port);
  if (!options.acceptClients) {
    // A backlog of 0 holds one connection; while it waits unaccepted, the
    // system drops every further connect request unanswered.
    m_fillerFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (::connect(m_fillerFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
      throw std::runtime_error("LoopbackServer: cannot fill the listen queue");
    return;  // no thread: nothing is ever accepted
  }
  m_wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  m_thread = std::thread([this] { Run(); });
}

LoopbackServer::~LoopbackServer() {
  // Stop first, then wake Run out of poll and join it, so no descriptor below is closed while Run
  // may still poll or read it.
  m_stop = true;
  Wake();
  if (m_thread.joinable()) m_thread.join();
  for (Client& client : m_clients)
    if (client.fd >= 0) ::close(client.fd);
  for (int fd : {m_listenFd, m_wakeFd, m_fillerFd})
    if (fd >= 0) ::close(fd);
}

void LoopbackServer::Wake() const {
  const uint64_t one = 1;
  if (m_wakeFd >= 0) [[maybe_unused]]
    auto n = ::write(m_wakeFd, &one, sizeof one);
}

void LoopbackServer::Run() {
  using namespace std::chrono;
  while (!m_stop) {
    std::vector<pollfd> fds = {{m_wakeFd, POLLIN, 0}, {m_listenFd, POLLIN, 0}};
    int timeoutMs = kIdlePollMs;
    {
      std::lock_guard lock(m_mutex);
      if (m_closeNewest && !m_clients.empty()) {
        if (m_resetOnClose) {
          const linger abort{1, 0};  // a close with a zero linger time sends a reset
          ::setsockopt(m_clients.back().fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        }
        ::close(m_clients.back().fd);
        // The entry stays with fd -1, so accept-order indexes for Received and ClientEnded keep
        // their meaning.
        m_clients.back().fd = -1;
        m_closeNewest = false;
        m_changed.notify_all();
      }
      if (m_paused && steady_clock::now() >= m_resumeAt) {
        m_paused = false;
        m_changed.notify_all();
      }
      // Poll sleeps until just past the pause's end, for example 251 ms when 250 ms remain, so the
      // next turn's check sees that time reached. The max deadline is excluded because the time
      // left to it does not fit in an int.
      if (m_paused && m_resumeAt != steady_clock::time_point::max())
        timeoutMs = static_cast<int>(duration_cast<milliseconds>(m_resumeAt - steady_clock::now()).count()) + 1;
      if (!m_paused)
        for (const Client& client : m_clients)
          if (client.fd >= 0 && !client.ended) fds.push_back({client.fd, POLLIN, 0});
    }
    if (::poll(fds.data(), fds.size(), timeoutMs) <= 0) continue;
    if (fds[0].revents) {
      // Reading the eventfd resets its counter to zero, so after any number of Wake calls it stops
      // being readable.
      uint64_t value = 0;
      [[maybe_unused]] auto n = ::read(m_wakeFd, &value, sizeof value);
    }
    // AcceptClient locks m_mutex itself, so it runs before the lock below is taken, because one
    // thread cannot lock a std::mutex twice.
    if (fds[1].revents & POLLIN) AcceptClient();
    std::lock_guard lock(m_mutex);
    // Positions in fds do not match positions in m_clients, because ended and closed clients are
    // skipped, so each ready descriptor is matched by value.
    for (size_t i = 2; i < fds.size(); ++i)
      if (fds[i].revents)
        for (Client& client : m_clients)
          if (client.fd == fds[i].fd) ReadClient(client);
  }
}

void LoopbackServer::AcceptClient() {
  const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd < 0) return;
  std::lock_guard lock(m_mutex);
  m_clients.push_back(Client{fd, {}, false});
  m_changed.notify_all();
}

void LoopbackServer::ReadClient(Client& client) {
  uint8_t buffer[kReadChunkBytes];
  // MSG_DONTWAIT makes an empty readiness return EAGAIN rather than block Run while it holds
  // m_mutex.
  const ssize_t n = ::recv(client.fd, buffer, sizeof buffer, MSG_DONTWAIT);
  if (n > 0)
    client.received.insert(client.received.end(), buffer, buffer + n);
  else if (n == 0 || (errno != EAGAIN && errno != EINTR))
    client.ended = true;
  m_changed.notify_all();
}

template <class Pred>
bool LoopbackServer::WaitFor(std::chrono::milliseconds timeout, Pred pred) const {
  std::unique_lock lock(m_mutex);
  return m_changed.wait_for(lock, timeout, pred);
}

int LoopbackServer::Accepted() const {
  std::lock_guard lock(m_mutex);
  return static_cast<int>(m_clients.size());
}

bool LoopbackServer::WaitForClients(int count, std::chrono::milliseconds timeout) const {
  return WaitFor(timeout, [&] { return static_cast<int>(m_clients.size()) >= count; });
}

std::vector<uint8_t> LoopbackServer::Received(int client) const {
  std::lock_guard lock(m_mutex);
  return client < static_cast<int>(m_clients.size()) ? m_clients[client].received : std::vector<uint8_t>{};
}

bool LoopbackServer::WaitForReceived(int client, size_t count, std::chrono::milliseconds timeout) const {
  return WaitFor(timeout, [&] {
    return client < static_cast<int>(m_clients.size()) && m_clients[client].received.size() >= count;
  });
}

bool LoopbackServer::ClientEnded(int client) const {
  std::lock_guard lock(m_mutex);
  return client < static_cast<int>(m_clients.size()) && m_clients[client].ended;
}

bool LoopbackServer::WaitForClientEnded(int client, std::chrono::milliseconds timeout) const {
  return WaitFor(timeout, [&] { return client < static_cast<int>(m_clients.size()) && m_clients[client].ended; });
}

// Only the descriptor is fetched under the lock. The blocking send runs unlocked, so a peer that
// reads slowly cannot stall Run. A closed newest client has fd -1, and the call returns false.
bool LoopbackServer::Send(const std::vector<uint8_t>& bytes) {
  int fd = -1;
  {
    std::lock_guard lock(m_mutex);
    if (!m_clients.empty()) fd = m_clients.back().fd;
  }
  if (fd < 0) return false;
  size_t sent = 0;
  while (sent < bytes.size()) {
    // MSG_NOSIGNAL turns a write to a gone peer into an EPIPE failure, not a SIGPIPE that would
    // end the test process.
    const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

// Posts the request, wakes Run and waits up to 5 seconds for Run to clear the flag. With no client
// accepted yet, the request stays pending.
void LoopbackServer::CloseNewestClient() {
  {
    std::lock_guard lock(m_mutex);
    m_closeNewest = true;
    m_resetOnClose = false;
  }
  Wake();
  WaitFor(std::chrono::seconds(5), [&] { return !m_closeNewest; });
}

void LoopbackServer::ResetNewestClient() {
  {
    std::lock_guard lock(m_mutex);
    m_closeNewest = true;
    m_resetOnClose = true;
  }
  Wake();
  WaitFor(std::chrono::seconds(5), [&] { return !m_closeNewest; });
}

// While paused, Run polls no client, so sent bytes pile up in the kernel's receive buffer and then
// stall the sender. Wake makes Run rebuild its poll set at once.
void LoopbackServer::PauseReading(std::chrono::milliseconds duration) {
  {
    std::lock_guard lock(m_mutex);
    m_paused = true;
    m_resumeAt = std::chrono::steady_clock::now() + duration;
  }
  Wake();
}

void LoopbackServer::StopReading() {
  {
    std::lock_guard lock(m_mutex);
    m_paused = true;
    m_resumeAt = std::chrono::steady_clock::time_point::max();
  }
  Wake();
}
