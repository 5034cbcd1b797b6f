#pragma once
// The printer's TCP port: listens on 127.0.0.1 only and serves one connection at a time in
// its own thread; the next connection is accepted once the current one has closed (it waits
// in the listen backlog meanwhile).

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "LinkMailbox.h"
#include "Session.h"

namespace vp {

class TcpLink {
 public:
  explicit TcpLink(Session& session);
  ~TcpLink();  // Stop()
  TcpLink(const TcpLink&) = delete;
  TcpLink& operator=(const TcpLink&) = delete;

  // Binds 127.0.0.1:`port` (0: a free port) and starts the thread. Returns the bound port,
  // or 0 with `error` set. Call once per object.
  uint16_t Start(uint16_t port, std::string& error);
  // Stops the thread and closes the connection and the listening socket. Idempotent.
  void Stop();
  // Queues bytes for the connected peer; dropped when nobody is connected.
  void Send(const std::vector<uint8_t>& bytes) { mailbox_.Post(bytes); }
  // Closes the current connection (if any); true once done within `timeout`.
  bool Disconnect(std::chrono::milliseconds timeout) { return mailbox_.RequestDisconnect(timeout); }

 private:
  void Run();
  void ServeClient(int client_fd, bool& stop);

  Session& session_;
  LinkMailbox mailbox_;
  int listen_fd_ = -1;  // owned by the thread once started
  std::thread thread_;
};

}  // namespace vp
