#pragma once
// The program's end of a link, for tests: a TCP connection to 127.0.0.1 or an opened pty
// slave in raw mode. Every read is bounded by the timeout it is given.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace vptest {

class TestPeer {
 public:
  static TestPeer ConnectTcp(uint16_t port);
  static TestPeer OpenSerial(const std::string& path);

  TestPeer() = default;
  ~TestPeer();
  TestPeer(TestPeer&& other) noexcept;
  TestPeer& operator=(TestPeer&& other) noexcept;

  bool Ok() const { return fd_ >= 0; }
  bool Write(const std::vector<uint8_t>& bytes);
  // Reads until `count` bytes have arrived or `timeout` passed; returns what arrived.
  std::vector<uint8_t> Read(std::size_t count, std::chrono::milliseconds timeout);
  // Everything that arrives within `window`.
  std::vector<uint8_t> ReadFor(std::chrono::milliseconds window);
  // True when the other side hangs up (end of file or an error) within `timeout`; bytes
  // that arrive meanwhile are discarded.
  bool WaitClosed(std::chrono::milliseconds timeout);
  // TCP only: tells the other side that nothing more will be sent (like nc -N).
  void ShutdownWrite();
  void Close();

 private:
  explicit TestPeer(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace vptest
