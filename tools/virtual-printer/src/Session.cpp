#include "Session.h"

namespace vp {

Session::Session(PrinterConfig config) : responder_(std::move(config)) {}

void Session::Take(std::vector<Token> tokens, std::vector<Reply>* replies) {
  for (Token& token : tokens) {
    if (sink_) sink_(FormatTokenLine(token));
    if (replies != nullptr) {
      std::vector<Reply> more = responder_.OnToken(token);
      replies->insert(replies->end(), more.begin(), more.end());
    }
    tokens_.push_back(std::move(token));
  }
}

std::vector<Reply> Session::OnReceived(std::span<const uint8_t> bytes, const char* link) {
  std::vector<Reply> replies;
  {
    std::lock_guard lock(mutex_);
    recorder_.Write("rx", link, bytes);
    received_.insert(received_.end(), bytes.begin(), bytes.end());
    Take(decoder_.Feed(bytes), &replies);
  }
  received_cv_.notify_all();
  return replies;
}

void Session::OnSent(std::span<const uint8_t> bytes, const char* link) {
  std::lock_guard lock(mutex_);
  recorder_.Write("tx", link, bytes);
}

void Session::OnIdle() {
  std::lock_guard lock(mutex_);
  Take(decoder_.FlushText(), nullptr);
}

void Session::OnPeerClosed() {
  std::lock_guard lock(mutex_);
  Take(decoder_.Finish(), nullptr);
}

std::vector<uint8_t> Session::Received() const {
  std::lock_guard lock(mutex_);
  return received_;
}

std::vector<Token> Session::Tokens() const {
  std::lock_guard lock(mutex_);
  std::vector<Token> out = tokens_;
  Decoder peek = decoder_;
  for (Token& t : peek.FlushText()) out.push_back(std::move(t));
  return out;
}

bool Session::WaitForBytes(std::size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return received_cv_.wait_for(lock, timeout, [&] { return received_.size() >= count; });
}

void Session::SetConfig(PrinterConfig config) {
  std::lock_guard lock(mutex_);
  responder_.SetConfig(std::move(config));
}

PrinterConfig Session::Config() const {
  std::lock_guard lock(mutex_);
  return responder_.Config();
}

void Session::SetLineSink(LineSink sink) {
  std::lock_guard lock(mutex_);
  sink_ = std::move(sink);
}

bool Session::RecordTo(const std::string& path, std::string& error) {
  std::lock_guard lock(mutex_);
  return recorder_.Open(path, error);
}

}  // namespace vp
