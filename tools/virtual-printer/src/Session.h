#pragma once
// What the links of one virtual printer share: every byte received, the decoder and its
// tokens, the replies, the record file and the line output.
// Thread-safe: each call takes `mutex_`, so the link threads and the API callers may call
// any of these at the same time. The line sink is called with the lock held, which keeps the
// lines of different links in stream order; it must not call back into the session.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "Recorder.h"
#include "vp/Decoder.h"
#include "vp/Responder.h"

namespace vp {

class Session {
 public:
  using LineSink = std::function<void(const std::string&)>;

  explicit Session(PrinterConfig config);

  // Records and decodes bytes a link received; returns the replies the link should send.
  std::vector<Reply> OnReceived(std::span<const uint8_t> bytes, const char* link);
  // Records bytes a link has written to its peer.
  void OnSent(std::span<const uint8_t> bytes, const char* link);
  // The link has been quiet for a while: show a pending text run.
  void OnIdle();
  // The peer went away: whatever is pending becomes tokens.
  void OnPeerClosed();

  std::vector<uint8_t> Received() const;
  // Tokens so far, plus a pending text run as it stands (the decoder itself keeps waiting).
  std::vector<Token> Tokens() const;
  // True once at least `count` bytes have been received; false after `timeout`.
  bool WaitForBytes(std::size_t count, std::chrono::milliseconds timeout) const;

  void SetConfig(PrinterConfig config);
  PrinterConfig Config() const;
  void SetLineSink(LineSink sink);
  bool RecordTo(const std::string& path, std::string& error);

 private:
  // Stores and prints tokens; adds the replies they call for to `replies` when given.
  void Take(std::vector<Token> tokens, std::vector<Reply>* replies);

  mutable std::mutex mutex_;  // protects every member below
  mutable std::condition_variable received_cv_;  // signalled when received_ grows
  Decoder decoder_;
  Responder responder_;
  std::vector<uint8_t> received_;
  std::vector<Token> tokens_;
  Recorder recorder_;
  LineSink sink_;
};

}  // namespace vp
