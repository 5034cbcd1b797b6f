/*
 * Implements the shared state of Session; each public call locks mutex_. Bytes from a peer flow
 * from OnReceived through the stream's decoder into Take, which prints, answers, renders and
 * stores each token. OpenStream and CloseStream bracket a peer's entry in streams_. OnIdle,
 * EndPending and EndJob push out pending decoder or renderer state without new bytes. SetConfig
 * bumps a generation counter that each stream compares on its next receive, and TrimHistory bounds
 * both the raw-byte history and the token history.
 */
#include "Session.h"

namespace vp {

namespace {
// Token bytes counted for the history: the raw bytes plus a rough share for its texts.
std::size_t Footprint(const Token& t) {
  // The fixed 64 makes even an empty token count, so a nonzero limit bounds how many tokens are
  // kept; e.g. 3 raw bytes, 3 payload bytes, a 10-character meaning and no problem count 80.
  return t.raw.size() + t.payload.size() + t.meaning.size() + t.problem.size() + 64;
}
}  // namespace

Session::Session(PrinterConfig config) : config_(std::move(config)) {}

// Returns kind itself when no open stream uses it, else the first free name among kind2, kind3 and
// so on. With tcp and tcp2 open the result is tcp3, and once tcp2 closes, the next stream gets
// tcp2 again.
std::string Session::FreeName(const std::string& kind) const {
  auto taken = [&](const std::string& name) {
    for (const Stream& s : streams_) {
      if (s.link == name) return true;
    }
    return false;
  };
  if (!taken(kind)) return kind;
  for (int n = 2;; ++n) {
    const std::string name = kind + std::to_string(n);
    if (!taken(name)) return name;
  }
}

Session::Stream* Session::OpenStream(const std::string& link_kind) {
  std::lock_guard lock(mutex_);
  Stream& s = streams_.emplace_back();
  s.link = "";  // not counted by FreeName while it is being named
  s.link = FreeName(link_kind);
  // The stream starts with the current config and generation, so OnReceived re-applies the config
  // only after a later SetConfig.
  s.responder.SetConfig(config_);
  s.config_generation = config_generation_;
  if (job_sink_) {
    // A renderer exists only if a job sink was set before this stream opened. The callback
    // captures the link name by value and checks job_sink_ again when a job ends; it runs from
    // Take or EndJob, both under the lock.
    s.renderer = std::make_unique<Renderer>([this, link = s.link](RenderedJob job) {
      if (job_sink_) job_sink_(std::move(job), link);
    });
  }
  return &s;
}

void Session::CloseStream(Stream* stream) {
  std::lock_guard lock(mutex_);
  // Leftover decoder state is taken with no reply list, so a closing peer is never answered. The
  // renderer ends its job before the stream is destroyed, and remove_if matches by address, so
  // only this stream goes.
  Take(*stream, stream->decoder.Finish(), nullptr);
  if (stream->renderer) stream->renderer->EndJob();
  streams_.remove_if([stream](const Stream& s) { return &s == stream; });
}

void Session::Record(const char* direction, const Stream& stream, std::span<const uint8_t> bytes) {
  // After a record write has failed, nothing more is written until RecordTo clears the error, so
  // the error sink hears of one failure per record file.
  if (!recorder_.IsOpen() || !record_error_.empty()) return;
  std::string error;
  if (recorder_.Write(direction, stream.link.c_str(), bytes, error)) return;
  record_error_ = error;
  if (error_sink_) error_sink_(error);
}

void Session::Take(Stream& stream, std::vector<Token> tokens, std::vector<Reply>* replies) {
  // Each token is tagged with the link, printed, answered when a reply list is given, rendered,
  // and only then moved into the history, because the earlier steps still read it.
  for (Token& token : tokens) {
    token.link = stream.link;
    if (sink_) sink_(FormatTokenLine(token) + "  [" + stream.link + "]");
    if (replies != nullptr) {
      std::vector<Reply> more = stream.responder.OnToken(token);
      replies->insert(replies->end(), more.begin(), more.end());
    }
    if (stream.renderer) stream.renderer->Take(token);
    // With a limit of 0, nothing is stored and token_bytes_ stays 0.
    if (history_limit_ > 0) {
      token_bytes_ += Footprint(token);
      tokens_.push_back(std::move(token));
    }
  }
  TrimHistory();
}

void Session::TrimHistory() {
  // Drops the oldest tokens until their footprints fit the limit, then cuts received_ to its last
  // history_limit_ bytes; e.g. 20 bytes held under a limit of 16 lose the first 4.
  while (!tokens_.empty() && token_bytes_ > history_limit_) {
    token_bytes_ -= Footprint(tokens_.front());
    tokens_.pop_front();
  }
  if (received_.size() > history_limit_) {
    received_.erase(received_.begin(),
                    received_.begin() + static_cast<std::ptrdiff_t>(received_.size() - history_limit_));
  }
}

std::vector<Reply> Session::OnReceived(Stream* stream, std::span<const uint8_t> bytes) {
  std::vector<Reply> replies;
  {
    std::lock_guard lock(mutex_);
    Record("rx", *stream, bytes);
    bytes_received_ += bytes.size();
    if (history_limit_ > 0) received_.insert(received_.end(), bytes.begin(), bytes.end());
    // A stream picks up a SetConfig on its next receive, before these bytes are decoded, so the
    // new settings already apply to them.
    if (stream->config_generation != config_generation_) {
      stream->responder.SetConfig(config_);
      stream->config_generation = config_generation_;
    }
    Take(*stream, stream->decoder.Feed(bytes), &replies);
    const auto now = std::chrono::steady_clock::now();
    // The strip sink runs at most once per kStripIntervalMs per stream, and only on a receive, so
    // a stream that goes quiet gets no later strip from here.
    if (strip_sink_ && stream->renderer && now - stream->strip_shown >= kStripIntervalMs) {
      stream->strip_shown = now;
      strip_sink_(stream->renderer->Strip(), stream->link);
    }
  }
  // Notified after the lock is released, so a woken waiter can take the lock at once.
  received_cv_.notify_all();
  return replies;
}

void Session::OnSent(Stream* stream, std::span<const uint8_t> bytes) {
  std::lock_guard lock(mutex_);
  Record("tx", *stream, bytes);
}

void Session::OnIdle(Stream* stream) {
  std::lock_guard lock(mutex_);
  Take(*stream, stream->decoder.FlushText(), nullptr);
}

void Session::EndPending(Stream* stream) {
  std::lock_guard lock(mutex_);
  Take(*stream, stream->decoder.Finish(), nullptr);
}

void Session::EndJob(Stream* stream) {
  std::lock_guard lock(mutex_);
  if (stream->renderer) stream->renderer->EndJob();
}

bool Session::HasPending(const Stream* stream) const {
  std::lock_guard lock(mutex_);
  return stream->decoder.PendingBytes() > 0;
}

void Session::Note(const std::string& link, const std::string& text) {
  std::lock_guard lock(mutex_);
  if (sink_) sink_("-- " + link + ": " + text);
}

std::vector<uint8_t> Session::Received() const {
  std::lock_guard lock(mutex_);
  return {received_.begin(), received_.end()};
}

std::size_t Session::BytesReceived() const {
  std::lock_guard lock(mutex_);
  return bytes_received_;
}

std::vector<Token> Session::Tokens() const {
  std::lock_guard lock(mutex_);
  std::vector<Token> out(tokens_.begin(), tokens_.end());
  for (const Stream& s : streams_) {
    // A copy of the decoder is flushed, so pending text shows here while the real run keeps
    // waiting.
    Decoder peek = s.decoder;
    for (Token& t : peek.FlushText()) {
      t.link = s.link;
      out.push_back(std::move(t));
    }
  }
  return out;
}

bool Session::WaitForBytes(std::size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  // The predicate is checked under the lock before waiting and on every wake-up, so bytes that
  // arrived before the call count and spurious wake-ups are ignored.
  return received_cv_.wait_for(lock, timeout, [&] { return bytes_received_ >= count; });
}

void Session::SetHistoryLimit(std::size_t bytes) {
  std::lock_guard lock(mutex_);
  history_limit_ = bytes;
  TrimHistory();
  // With a limit of 0, the token history and its byte count are also reset outright.
  if (bytes == 0) {
    tokens_.clear();
    token_bytes_ = 0;
  }
}

void Session::SetConfig(PrinterConfig config) {
  std::lock_guard lock(mutex_);
  config_ = std::move(config);
  // Streams are not touched here; each compares this counter on its next OnReceived.
  ++config_generation_;
}

PrinterConfig Session::Config() const {
  std::lock_guard lock(mutex_);
  return config_;
}

void Session::SetLineSink(LineSink sink) {
  std::lock_guard lock(mutex_);
  sink_ = std::move(sink);
}

void Session::SetJobSink(JobSink sink) {
  std::lock_guard lock(mutex_);
  job_sink_ = std::move(sink);
}

void Session::SetStripSink(StripSink sink) {
  std::lock_guard lock(mutex_);
  strip_sink_ = std::move(sink);
}

void Session::SetErrorSink(ErrorSink sink) {
  std::lock_guard lock(mutex_);
  error_sink_ = std::move(sink);
}

bool Session::RecordTo(const std::string& path, std::string& error) {
  std::lock_guard lock(mutex_);
  // Opening a new record file clears an earlier write error, so recording resumes.
  record_error_.clear();
  return recorder_.Open(path, error);
}

std::string Session::RecordError() const {
  std::lock_guard lock(mutex_);
  return record_error_;
}

}  // namespace vp
