#pragma once
// A TCP server on a loopback address for integration tests, on plain POSIX
// sockets and a thread of its own. It listens on an ephemeral port, accepts
// every client, collects what each client sends, and on request sends to the
// newest client, closes it, or stops reading for a while. Every wait has a
// bound in its arguments.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackServer {
 public:
  struct Options {
    // Must lie in 127.0.0.0/8.
    std::string address = "127.0.0.1";
    // SO_RCVBUF of every accepted connection; 0 keeps the system's default.
    int receiveBufferBytes = 0;
    // false: one connection fills the listen queue and none is accepted, so a
    // further connect gets no answer at all.
    bool acceptClients = true;
  };

  LoopbackServer();
  explicit LoopbackServer(Options options);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  uint16_t Port() const { return m_port; }
  // Clients accepted so far.
  int Accepted() const;
  bool WaitForClients(int count, std::chrono::milliseconds timeout) const;
  // Bytes received from client index (accept order), so far.
  std::vector<uint8_t> Received(int client) const;
  bool WaitForReceived(int client, size_t count, std::chrono::milliseconds timeout) const;
  // True once client index closed its side (end of stream).
  bool ClientEnded(int client) const;
  bool WaitForClientEnded(int client, std::chrono::milliseconds timeout) const;

  // Sends all bytes to the newest client from the calling thread; false when
  // there is none or the send fails.
  bool Send(const std::vector<uint8_t>& bytes);
  // Closes the newest client's connection (it has read all it was sent).
  void CloseNewestClient();
  // Aborts the newest client's connection: the client gets a reset, not an
  // orderly close, and what the server has not read yet is thrown away.
  void ResetNewestClient();
  // Stops reading from every client for the given time; the reading resumes
  // on the server's own thread.
  void PauseReading(std::chrono::milliseconds duration);
  // Stops reading until the server is destroyed.
  void StopReading();
  bool ReadingPaused() const { return m_paused.load(); }

 private:
  struct Client {
    int fd = -1;
    std::vector<uint8_t> received;
    bool ended = false;
  };
  void Run();
  void AcceptClient();
  void ReadClient(Client& client);
  void Wake() const;
  template <class Pred>
  bool WaitFor(std::chrono::milliseconds timeout, Pred pred) const;

  int m_listenFd = -1;
  int m_wakeFd = -1;
  int m_fillerFd = -1;  // the connection that fills the listen queue (acceptClients = false)
  uint16_t m_port = 0;
  std::thread m_thread;
  std::atomic<bool> m_stop{false};
  std::atomic<bool> m_paused{false};
  // Protects everything below; signalled on every change.
  mutable std::mutex m_mutex;
  mutable std::condition_variable m_changed;
  std::vector<Client> m_clients;
  std::chrono::steady_clock::time_point m_resumeAt = std::chrono::steady_clock::time_point::max();
  bool m_closeNewest = false;
  bool m_resetOnClose = false;  // the close asked for is an abort (ResetNewestClient)
};
