#pragma once
// The printer's TCP port: listens on 127.0.0.1 only and serves up to kMaxConnections
// connections at once, each in a thread of its own with its own decoder and replies (several
// programs, or a program and a script, can talk to the printer together). A connection
// beyond that limit is accepted and closed at once, so its client learns at once instead of
// waiting. A connection that sends nothing for the idle timeout is closed.

#include <chrono>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "LinkMailbox.h"
#include "Session.h"

namespace vp {

class TcpLink {
 public:
  static constexpr std::size_t kMaxConnections = 8;

  // `idle_timeout`: close a connection that sent nothing for this long; zero never does.
  TcpLink(Session& session, std::chrono::milliseconds idle_timeout);
  ~TcpLink();  // Stop()
  TcpLink(const TcpLink&) = delete;
  TcpLink& operator=(const TcpLink&) = delete;

  // Binds 127.0.0.1:`port` (0: a free port) and starts the thread. Returns the bound port,
  // or 0 with `error` set. Call once per object.
  uint16_t Start(uint16_t port, std::string& error);
  // Stops every thread and closes the connections and the listening socket. Idempotent.
  void Stop();
  // Queues bytes for every connected peer; dropped when nobody is connected.
  void Send(const std::vector<uint8_t>& bytes);
  // Closes every current connection; true once done within `timeout`.
  bool Disconnect(std::chrono::milliseconds timeout);

 private:
  struct Connection {
    LinkMailbox mailbox;
    std::thread thread;
    bool finished = false;  // set by its thread under connections_mutex_ as it ends
  };

  void Run();
  void Accept();
  void Serve(Connection& connection, int fd, Session::Stream* stream);
  void ReapFinished();

  Session& session_;
  std::chrono::milliseconds idle_timeout_;
  LinkMailbox mailbox_;  // the accepting thread's: stop requests
  int listen_fd_ = -1;   // owned by the accepting thread once started
  std::thread thread_;
  std::mutex connections_mutex_;  // protects connections_ and each Connection::finished
  std::list<std::shared_ptr<Connection>> connections_;
};

}  // namespace vp
