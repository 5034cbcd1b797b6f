#pragma once
// A stand-in printer for tests and demonstrations: it listens on a TCP port on 127.0.0.1
// and/or a pseudo-terminal, records and decodes every byte it receives, and answers the
// requests the program relies on (status byte, device address, serial ID, analogue readings,
// magnetic-stripe tracks, smart-card frames) as PrinterConfig says.
//
// Thread-safety: every member may be called from any thread, concurrently. Each link runs in
// a thread of its own; none of them touches the caller's event loop, so a test can run the
// printer beside a Qt dialog on the UI thread. When both links are open their bytes go to the
// same record and the same decoder, so use one link at a time for a clean decode.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "vp/PrinterConfig.h"
#include "vp/Token.h"

namespace vp {

class Session;
class TcpLink;
class PtyLink;

class VirtualPrinter {
 public:
  // Bound on DisconnectClient's wait for the link thread to carry it out.
  static constexpr std::chrono::milliseconds kDisconnectTimeoutMs{2000};

  explicit VirtualPrinter(PrinterConfig cfg = {});
  ~VirtualPrinter();  // stops and joins everything
  VirtualPrinter(const VirtualPrinter&) = delete;
  VirtualPrinter& operator=(const VirtualPrinter&) = delete;

  // Listens on 127.0.0.1:`port` (0: a free port chosen by the system) and serves one
  // connection at a time in a new thread; the next is accepted after the current one closes.
  // Returns the bound port, or 0 on failure (LastError() says why). A second call replaces
  // the running listener.
  uint16_t ListenTcp(uint16_t port = 0);

  // Creates a raw pseudo-terminal pair and serves its master side in a new thread. Returns
  // the slave path for the program to open as a serial port, or "" on failure (LastError()).
  // With `symlink_path`, also places a symbolic link there to the slave. A second call
  // replaces the running pty.
  std::string OpenPty();
  std::string OpenPty(const std::string& symlink_path);
  // The pty's current slave path ("" without a pty); it changes after DisconnectClient.
  std::string PtyPath() const;

  // Stops both links, closing their peers; joins their threads. Received data and tokens
  // stay readable. Idempotent.
  void Stop();

  std::vector<uint8_t> Received() const;  // every byte received so far, all links
  // Tokens decoded so far. A text run still open at the end of the input is included as it
  // stands; once more bytes arrive it may come back longer in a later call.
  std::vector<Token> Tokens() const;
  // True once at least `count` bytes have arrived; false when `timeout` passed first.
  bool WaitForBytes(size_t count, std::chrono::milliseconds timeout) const;

  // Queues unsolicited bytes for the peer of every open link; dropped on a TCP port with no
  // connection. Returns at once; the link thread writes them.
  void Send(const std::vector<uint8_t>& bytes);
  // Closes the current TCP connection (the port stays open for the next one) and hangs up the
  // pty's program side, replacing the pty with a new pair (see PtyPath). Returns when done or
  // after kDisconnectTimeoutMs.
  void DisconnectClient();

  // Replaces the reply settings; requests that arrive afterwards use them.
  void SetConfig(const PrinterConfig& cfg);
  PrinterConfig Config() const;

  // Receives one readable line per decoded token (see FormatTokenLine), called from a link
  // thread with the decoder's lock held: keep it short and do not call back into the printer.
  void SetLineSink(std::function<void(const std::string&)> sink);
  // Records every byte received and sent, with its time, to `path` (see README). False on
  // failure (LastError()).
  bool RecordTo(const std::string& path);

  std::string LastError() const;

 private:
  void SetError(std::string error);

  std::unique_ptr<Session> session_;
  mutable std::mutex mutex_;  // protects the members below
  std::shared_ptr<TcpLink> tcp_;
  std::shared_ptr<PtyLink> pty_;
  std::string last_error_;
};

}  // namespace vp
