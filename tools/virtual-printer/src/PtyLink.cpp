#include "PtyLink.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "FdPump.h"
#include "SystemError.h"

namespace vp {

namespace {

std::string ReadLink(const std::string& path) {
  char target[512];
  const ssize_t n = ::readlink(path.c_str(), target, sizeof target - 1);
  return n > 0 ? std::string(target, static_cast<std::size_t>(n)) : std::string();
}

// True when `path` is a symbolic link whose target does not exist.
bool IsDanglingSymlink(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && ::stat(path.c_str(), &st) != 0 && errno == ENOENT;
}

}  // namespace

PtyLink::PtyLink(Session& session) : session_(session) {}

PtyLink::~PtyLink() { Stop(); }

bool PtyLink::PlaceSymlink(const std::string& target, std::string& error) {
  if (symlink_path_.empty()) return true;
  if (symlink_placed_ && ReadLink(symlink_path_) == SlavePath()) ::unlink(symlink_path_.c_str());
  symlink_placed_ = false;
  if (::symlink(target.c_str(), symlink_path_.c_str()) != 0) {
    error = SystemError("symlink " + symlink_path_, errno);
    return false;
  }
  symlink_placed_ = true;
  return true;
}

bool PtyLink::OpenPair(std::string& error) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0) {
    error = SystemError("posix_openpt", errno);
    return false;
  }
  char name[128];
  if (::grantpt(master) != 0 || ::unlockpt(master) != 0 || ::ptsname_r(master, name, sizeof name) != 0) {
    error = SystemError("pty set-up", errno);
    ::close(master);
    return false;
  }
  // Opened once to set raw mode, which the pty keeps while the master is open. Closing it
  // again leaves the master in the hung-up state that means "no program has the port".
  const int slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios tio{};
  if (slave < 0 || ::tcgetattr(slave, &tio) != 0) {
    error = SystemError(std::string("open ") + name, errno);
    if (slave >= 0) ::close(slave);
    ::close(master);
    return false;
  }
  ::cfmakeraw(&tio);  // no echo, no line editing, no CR/LF translation: bytes pass unchanged
  ::tcsetattr(slave, TCSANOW, &tio);
  ::close(slave);
  ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
  const bool placed = PlaceSymlink(name, error);
  master_fd_ = master;
  std::lock_guard lock(path_mutex_);
  slave_path_ = name;
  return placed;
}

void PtyLink::ClosePair() {
  if (master_fd_ >= 0) ::close(master_fd_);
  master_fd_ = -1;
}

std::string PtyLink::Start(const std::string& symlink_path, std::string& error) {
  symlink_path_ = symlink_path;
  if (!symlink_path_.empty()) {
    struct stat st {};
    if (IsDanglingSymlink(symlink_path_)) {
      ::unlink(symlink_path_.c_str());
    } else if (::lstat(symlink_path_.c_str(), &st) == 0) {
      error = symlink_path_ + " exists already (another printer's link, or not a link at all); choose another path";
      return {};
    }
  }
  if (!OpenPair(error)) {
    ClosePair();
    return {};
  }
  thread_ = std::thread([this] { Run(); });
  return SlavePath();
}

void PtyLink::Stop() {
  if (!thread_.joinable()) return;
  mailbox_.RequestStop();
  thread_.join();
  ClosePair();
  if (symlink_placed_ && ReadLink(symlink_path_) == SlavePath()) ::unlink(symlink_path_.c_str());
  symlink_placed_ = false;
}

std::string PtyLink::SlavePath() const {
  std::lock_guard lock(path_mutex_);
  return slave_path_;
}

PtyLink::Wait PtyLink::WaitForProgram() {
  for (;;) {
    const LinkMailbox::Requests requests = mailbox_.Take();  // bytes for nobody are dropped
    if (requests.stop) return Wait::kStop;
    if (requests.disconnect) return Wait::kDisconnect;
    if (master_fd_ >= 0) {
      pollfd master{master_fd_, POLLIN, 0};
      ::poll(&master, 1, 0);
      // Data waiting, or the hang-up gone: a program has the port open (or had it briefly).
      if ((master.revents & POLLIN) != 0 || (master.revents & POLLHUP) == 0) return Wait::kProgram;
    }
    pollfd wake{mailbox_.WakeFd(), POLLIN, 0};
    ::poll(&wake, 1, master_fd_ >= 0 ? static_cast<int>(kHangupPollMs.count()) : -1);
  }
}

void PtyLink::DiscardUnread() {
  // What waits for the program sits in the slave's input queue, which only a flush on the
  // slave side empties; a brief open of our own does it and leaves the port hung up again.
  const int slave = ::open(SlavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (slave < 0) return;
  ::tcflush(slave, TCIFLUSH);
  ::close(slave);
}

void PtyLink::Reopen() {
  ClosePair();
  std::string error;
  if (!OpenPair(error)) {
    std::fprintf(stderr, "qd47-virtual-printer: cannot open a new pty: %s\n", error.c_str());
    ClosePair();
  }
  mailbox_.AckDisconnect();
}

void PtyLink::Run() {
  for (;;) {
    switch (WaitForProgram()) {
      case Wait::kStop: return;
      case Wait::kDisconnect: Reopen(); continue;
      case Wait::kProgram: break;
    }
    Session::Stream* stream = session_.OpenStream("pty");
    session_.Note(stream->link, "a program opened the port");
    FdPump pump(session_, mailbox_, stream, {false, std::chrono::milliseconds(0)});
    const FdPump::End end = pump.Serve(master_fd_);
    session_.CloseStream(stream);
    if (end == FdPump::End::kStop) return;
    if (end == FdPump::End::kDisconnect) {
      session_.Note("pty", "hung up by the printer; a new pty replaces it");
      Reopen();
      continue;
    }
    session_.Note("pty", "the program closed the port");
    DiscardUnread();
  }
}

}  // namespace vp
