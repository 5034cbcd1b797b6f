/*
 * Public face of the virtual printer. It owns one Session that parses and records what arrives,
 * plus at most one TCP link and one pty link that feed it. Links are swapped under mutex_ but
 * started and stopped outside it. Data, tokens, config and sinks pass straight through to the
 * Session. Failures from starting a link, recording or disconnecting are kept for LastError.
 */
#include "vp/VirtualPrinter.h"

#include "PtyLink.h"
#include "Session.h"
#include "TcpLink.h"

namespace vp {

VirtualPrinter::VirtualPrinter(PrinterConfig cfg) : session_(std::make_unique<Session>(std::move(cfg))) {}

VirtualPrinter::~VirtualPrinter() { Stop(); }

// The old listener is stopped before the new one starts. If the new Start fails, no TCP link
// remains installed, because the old one was already taken out.
uint16_t VirtualPrinter::ListenTcp(uint16_t port) {
  std::shared_ptr<TcpLink> old;
  {
    std::lock_guard lock(mutex_);
    old = std::move(tcp_);
  }
  if (old) old->Stop();
  // Read under the lock because SetTcpIdleTimeout may run on another thread; a change only affects
  // links started later.
  std::chrono::milliseconds idle_timeout;
  {
    std::lock_guard lock(mutex_);
    idle_timeout = tcp_idle_timeout_;
  }
  auto link = std::make_shared<TcpLink>(*session_, idle_timeout);
  std::string error;
  const uint16_t bound = link->Start(port, error);
  if (bound == 0) {
    SetError(error);
    return 0;
  }
  std::lock_guard lock(mutex_);
  tcp_ = std::move(link);
  return bound;
}

void VirtualPrinter::SetTcpIdleTimeout(std::chrono::milliseconds timeout) {
  std::lock_guard lock(mutex_);
  tcp_idle_timeout_ = timeout;
}

std::string VirtualPrinter::OpenPty() { return OpenPty(std::string()); }

// Behaves like ListenTcp: the old pty is stopped first, and a failed Start leaves no pty installed
// and records the error.
std::string VirtualPrinter::OpenPty(const std::string& symlink_path) {
  std::shared_ptr<PtyLink> old;
  {
    std::lock_guard lock(mutex_);
    old = std::move(pty_);
  }
  if (old) old->Stop();
  auto link = std::make_shared<PtyLink>(*session_);
  std::string error;
  std::string path = link->Start(symlink_path, error);
  if (path.empty()) {
    SetError(error);
    return {};
  }
  std::lock_guard lock(mutex_);
  pty_ = std::move(link);
  return path;
}

std::string VirtualPrinter::PtyPath() const {
  std::lock_guard lock(mutex_);
  return pty_ ? pty_->SlavePath() : std::string();
}

// Both links are moved out under the lock and then stopped outside it; the destructor relies on
// this to shut everything down.
void VirtualPrinter::Stop() {
  std::shared_ptr<TcpLink> tcp;
  std::shared_ptr<PtyLink> pty;
  {
    std::lock_guard lock(mutex_);
    tcp = std::move(tcp_);
    pty = std::move(pty_);
  }
  if (tcp) tcp->Stop();
  if (pty) pty->Stop();
}

std::vector<uint8_t> VirtualPrinter::Received() const { return session_->Received(); }

std::size_t VirtualPrinter::BytesReceived() const { return session_->BytesReceived(); }

void VirtualPrinter::SetHistoryLimit(std::size_t bytes) { session_->SetHistoryLimit(bytes); }

std::vector<Token> VirtualPrinter::Tokens() const { return session_->Tokens(); }

bool VirtualPrinter::WaitForBytes(size_t count, std::chrono::milliseconds timeout) const {
  return session_->WaitForBytes(count, timeout);
}

// Holds mutex_ while sending, so a send cannot overlap a link swap; when both links exist, each
// one gets the bytes.
void VirtualPrinter::Send(const std::vector<uint8_t>& bytes) {
  std::lock_guard lock(mutex_);
  if (tcp_) tcp_->Send(bytes);
  if (pty_) pty_->Send(bytes);
}

// The pointers are copied rather than moved, so the links stay installed after disconnecting. If
// both time out, only the pty message remains, because SetError overwrites.
void VirtualPrinter::DisconnectClient() {
  std::shared_ptr<TcpLink> tcp;
  std::shared_ptr<PtyLink> pty;
  {
    std::lock_guard lock(mutex_);
    tcp = tcp_;
    pty = pty_;
  }
  if (tcp && !tcp->Disconnect(kDisconnectTimeoutMs)) SetError("TCP disconnect timed out");
  if (pty && !pty->Disconnect(kDisconnectTimeoutMs)) SetError("pty disconnect timed out");
}

void VirtualPrinter::SetConfig(const PrinterConfig& cfg) { session_->SetConfig(cfg); }

PrinterConfig VirtualPrinter::Config() const { return session_->Config(); }

void VirtualPrinter::SetLineSink(std::function<void(const std::string&)> sink) {
  session_->SetLineSink(std::move(sink));
}

bool VirtualPrinter::RecordTo(const std::string& path) {
  std::string error;
  if (session_->RecordTo(path, error)) return true;
  SetError(error);
  return false;
}

void VirtualPrinter::SetJobSink(std::function<void(RenderedJob, const std::string&)> sink) {
  session_->SetJobSink(std::move(sink));
}

void VirtualPrinter::SetStripSink(std::function<void(const Image&, const std::string&)> sink) {
  session_->SetStripSink(std::move(sink));
}

void VirtualPrinter::SetRecordErrorSink(std::function<void(const std::string&)> sink) {
  session_->SetErrorSink(std::move(sink));
}

std::string VirtualPrinter::RecordError() const { return session_->RecordError(); }

std::string VirtualPrinter::LastError() const {
  std::lock_guard lock(mutex_);
  return last_error_;
}

// Only the most recent failure is kept.
void VirtualPrinter::SetError(std::string error) {
  std::lock_guard lock(mutex_);
  last_error_ = std::move(error);
}

}  // namespace vp
