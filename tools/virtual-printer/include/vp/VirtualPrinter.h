#pragma once
// A stand-in printer for tests and demonstrations: it listens on a TCP port on 127.0.0.1
// and/or a pseudo-terminal, decodes every byte it receives, and answers the requests the
// program relies on (status byte, device address, serial ID, analogue readings,
// magnetic-stripe tracks, smart-card frames) as PrinterConfig says.
//
// Each peer (every TCP connection, the program on the pty) has a decoder and reply state of
// its own, so several programs can talk to the printer at once without mixing their
// commands; tokens and lines name the link they came from. Memory stays bounded whatever
// the volume: only a limited history of bytes and tokens is kept (SetHistoryLimit).
//
// Thread-safety: every member may be called from any thread, concurrently. Each link and each
// TCP connection runs in a thread of its own; none of them touches the caller's event loop,
// so a test can run the printer beside a Qt dialog on the UI thread.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "vp/PrinterConfig.h"
#include "vp/Renderer.h"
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

  // Close a TCP connection that has sent nothing for this long (the default of the program's
  // --idle-timeout).
  static constexpr std::chrono::milliseconds kDefaultIdleTimeoutMs{300'000};

  // Listens on 127.0.0.1:`port` (0: a free port chosen by the system) and serves up to
  // eight connections at once, each in a thread of its own; a ninth is closed at once.
  // Returns the bound port, or 0 on failure (LastError() says why). A second call replaces
  // the running listener.
  uint16_t ListenTcp(uint16_t port = 0);
  // Idle timeout for the TCP connections accepted after the next ListenTcp; zero: never.
  void SetTcpIdleTimeout(std::chrono::milliseconds timeout);

  // Creates a raw pseudo-terminal pair and serves its master side in a new thread. Returns
  // the slave path for the program to open as a serial port, or "" on failure (LastError()).
  // With `symlink_path`, also places a symbolic link there to the slave; a path that exists
  // is refused unless it is a symbolic link to nothing. A second call replaces the running
  // pty. A program that closes the port ends its stream; what it did not read is dropped.
  std::string OpenPty();
  std::string OpenPty(const std::string& symlink_path);
  // The pty's current slave path ("" without a pty); it changes after DisconnectClient.
  std::string PtyPath() const;

  // Stops both links, closing their peers; joins their threads. Received data and tokens
  // stay readable. Idempotent.
  void Stop();

  // The bytes received so far, all links, in arrival order: the last history-limit bytes.
  std::vector<uint8_t> Received() const;
  // Every byte received since the start, however many the history keeps.
  std::size_t BytesReceived() const;
  // Tokens decoded so far, in arrival order, each with its link; the oldest go first once
  // their bytes pass the history limit. A text run still open at the end of the input is
  // included as it stands; once more bytes arrive it may come back longer in a later call.
  std::vector<Token> Tokens() const;
  // True once at least `count` bytes have arrived in all; false when `timeout` passed first.
  bool WaitForBytes(size_t count, std::chrono::milliseconds timeout) const;
  // How many bytes Received() keeps, and separately about how many bytes of tokens Tokens()
  // keeps (default 16 MiB each; 0 keeps none, as the program does).
  void SetHistoryLimit(std::size_t bytes);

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

  // Receives one readable line per decoded token: FormatTokenLine, then two blanks and the
  // link in brackets ("  [tcp2]"); and a line "-- <link>: <what happened>" for each
  // connection opened, refused or closed. Called
  // from a link thread with the printer's lock held: it must return at once (queue the line;
  // never wait for a reader) and must not call back into the printer.
  void SetLineSink(std::function<void(const std::string&)> sink);
  // Renders what each peer that connects afterwards prints (see Renderer) and hands every
  // finished job to `sink` with its link. Called from a link thread with the printer's lock
  // held: queue the job, never wait for the disk (JobWriter does so).
  void SetJobSink(std::function<void(RenderedJob, const std::string& link)> sink);
  // Gets the job being drawn as it grows (at most ten times a second per peer), for a
  // preview; same rules as the job sink.
  void SetStripSink(std::function<void(const Image& strip, const std::string& link)> sink);
  // Records every byte received and sent, with its time, to `path` (see README). False on
  // failure (LastError()).
  bool RecordTo(const std::string& path);
  // Called once, from a link thread, when a record line could not be written; recording
  // stops there. RecordError() then says why.
  void SetRecordErrorSink(std::function<void(const std::string&)> sink);
  std::string RecordError() const;

  std::string LastError() const;

 private:
  void SetError(std::string error);

  std::unique_ptr<Session> session_;
  mutable std::mutex mutex_;  // protects the members below
  std::shared_ptr<TcpLink> tcp_;
  std::shared_ptr<PtyLink> pty_;
  std::string last_error_;
  std::chrono::milliseconds tcp_idle_timeout_ = kDefaultIdleTimeoutMs;
};

}  // namespace vp
