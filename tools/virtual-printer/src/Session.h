#pragma once
// What the links of one virtual printer share: the reply settings, the record file, the line
// output, a bounded history of what arrived, and one stream per connected peer. Each stream
// (a TCP connection, the pty's program) has its own decoder and its own reply state, so two
// programs talking at once never mix their commands.
//
// Thread-safe: each call takes `mutex_`, so the link threads and the API callers may call
// any of these at the same time. The line sink is called with the lock held, which keeps the
// lines of different links in arrival order; it must return at once (queue the line, never
// wait for a reader) and must not call back into the session.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "Recorder.h"
#include "vp/Decoder.h"
#include "vp/Renderer.h"
#include "vp/Responder.h"

namespace vp {

class Session {
 public:
  using LineSink = std::function<void(const std::string&)>;
  using ErrorSink = std::function<void(const std::string&)>;
  // Gets each rendered job with the link it came from; called with the lock held, so it
  // must return at once (queue the job).
  using JobSink = std::function<void(RenderedJob, const std::string& link)>;
  // Gets the job being drawn as it grows, at most every kStripIntervalMs per stream; called
  // with the lock held: copy what is needed and return.
  using StripSink = std::function<void(const Image& strip, const std::string& link)>;
  static constexpr std::chrono::milliseconds kStripIntervalMs{100};

  // What one peer sends: its decoder and reply state. Owned by the session; a link holds the
  // pointer from OpenStream to CloseStream and uses it from its own thread only.
  struct Stream {
    std::string link;  // "tcp", "tcp2", ..., "pty": names the peer on lines and records
    Decoder decoder;
    Responder responder;
    uint64_t config_generation = 0;
    std::unique_ptr<Renderer> renderer;                 // only while a job sink is set
    std::chrono::steady_clock::time_point strip_shown;  // last call of the strip sink
  };

  // History kept for Received() and Tokens() unless SetHistoryLimit says otherwise.
  static constexpr std::size_t kDefaultHistoryBytes = 16 * 1024 * 1024;

  explicit Session(PrinterConfig config);

  // A peer connected on `link_kind` ("tcp" or "pty"). Its name is `link_kind` when no other
  // open stream has that name, else the kind with the lowest free number from 2 ("tcp2").
  Stream* OpenStream(const std::string& link_kind);
  // The peer is gone: whatever it left pending becomes tokens (incomplete commands as bad
  // ones), then the stream is forgotten.
  void CloseStream(Stream* stream);

  // Records and decodes bytes a peer sent; returns the replies to send it.
  std::vector<Reply> OnReceived(Stream* stream, std::span<const uint8_t> bytes);
  // Records bytes written to a peer.
  void OnSent(Stream* stream, std::span<const uint8_t> bytes);
  // The peer has been quiet for a short while: show a pending text run.
  void OnIdle(Stream* stream);
  // The peer has been quiet for long: end whatever it left pending, as at a close, but keep
  // the stream and its modes for what comes next.
  void EndPending(Stream* stream);
  bool HasPending(const Stream* stream) const;
  // The peer has been quiet for Renderer::kJobGapMs: the job it printed is finished.
  void EndJob(Stream* stream);
  // A line about a link (a connection opened, refused, closed) for the line output:
  // "-- <link>: <text>".
  void Note(const std::string& link, const std::string& text);

  // The last bytes received, at most the history limit, all links.
  std::vector<uint8_t> Received() const;
  // Every byte received since the start, all links.
  std::size_t BytesReceived() const;
  // The last tokens (their raw bytes add up to at most the history limit), plus the text
  // runs still pending in open streams as they stand (the decoders themselves keep waiting).
  std::vector<Token> Tokens() const;
  // True once at least `count` bytes have been received in all; false after `timeout`.
  bool WaitForBytes(std::size_t count, std::chrono::milliseconds timeout) const;
  // How many received bytes (and, separately, token bytes) are kept for Received() and
  // Tokens(); 0 keeps none. Older entries are dropped first.
  void SetHistoryLimit(std::size_t bytes);

  void SetConfig(PrinterConfig config);
  PrinterConfig Config() const;
  void SetLineSink(LineSink sink);
  // Renders what each stream opened afterwards prints; jobs go to `sink`.
  void SetJobSink(JobSink sink);
  void SetStripSink(StripSink sink);
  // Called once, at the first failed write to the record file, with the reason.
  void SetErrorSink(ErrorSink sink);
  bool RecordTo(const std::string& path, std::string& error);
  // The first record write error, or "" when every record line was written.
  std::string RecordError() const;

 private:
  // Stores and prints tokens; adds the replies they call for to `replies` when given.
  void Take(Stream& stream, std::vector<Token> tokens, std::vector<Reply>* replies);
  void Record(const char* direction, const Stream& stream, std::span<const uint8_t> bytes);
  void TrimHistory();
  std::string FreeName(const std::string& kind) const;

  mutable std::mutex mutex_;                     // protects every member below
  mutable std::condition_variable received_cv_;  // signalled when bytes_received_ grows
  PrinterConfig config_;
  uint64_t config_generation_ = 0;  // grows with every SetConfig; streams catch up lazily
  std::list<Stream> streams_;       // a list: a stream's address stays valid while it is open
  std::size_t history_limit_ = kDefaultHistoryBytes;
  std::deque<uint8_t> received_;  // the last history_limit_ bytes received
  std::deque<Token> tokens_;      // the last tokens, raw bytes adding up to token_bytes_
  std::size_t token_bytes_ = 0;
  std::size_t bytes_received_ = 0;
  Recorder recorder_;
  std::string record_error_;
  LineSink sink_;
  ErrorSink error_sink_;
  JobSink job_sink_;
  StripSink strip_sink_;
};

}  // namespace vp
