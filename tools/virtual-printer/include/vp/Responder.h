#pragma once
// Decides what the printer sends back for each decoded token. Pure: it writes nothing; the
// link that received the request sends the reply. Not thread-safe; the owner serialises calls.

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "vp/PrinterConfig.h"
#include "vp/Token.h"

namespace vp {

struct Reply {
  enum class Kind {
    kPlain,             // send `bytes` after `delay`
    kTrackData,         // the same, but a later cancel withdraws it while it waits
    kCancelTrackReads,  // withdraw every track reply not yet sent; `bytes` is empty
  };
  Kind kind = Kind::kPlain;
  std::vector<uint8_t> bytes;
  std::chrono::milliseconds delay{0};
};

class Responder {
 public:
  explicit Responder(PrinterConfig config = {});

  void SetConfig(PrinterConfig config) { config_ = std::move(config); }
  const PrinterConfig& Config() const { return config_; }

  // The replies a token calls for, in order; empty for most tokens. Card commands are
  // remembered and answered when the poll frame C0 AA C0 follows.
  std::vector<Reply> OnToken(const Token& token);

 private:
  std::vector<uint8_t> CardReply(const Token& command) const;
  std::vector<uint8_t> CommandReply(const Token& token) const;
  Reply Make(std::vector<uint8_t> bytes, Reply::Kind kind = Reply::Kind::kPlain) const;

  PrinterConfig config_;
  std::optional<Token> card_command_;  // the last card command, until its poll arrives
};

}  // namespace vp
