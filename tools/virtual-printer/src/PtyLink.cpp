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
// After the master reported an error, wait this long before serving it again.
constexpr int kPtyRetryMs = 100;

// Removes `path` if it is a symbolic link; leaves anything else alone.
void RemoveSymlink(const std::string& path) {
  struct stat st{};
  if (!path.empty() && ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) ::unlink(path.c_str());
}
}  // namespace

PtyLink::PtyLink(Session& session) : session_(session) {}

PtyLink::~PtyLink() { Stop(); }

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
  ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
  master_fd_ = master;
  slave_fd_ = slave;
  {
    std::lock_guard lock(path_mutex_);
    slave_path_ = name;
  }
  if (!symlink_path_.empty()) {
    RemoveSymlink(symlink_path_);
    if (::symlink(name, symlink_path_.c_str()) != 0) {
      error = SystemError("symlink " + symlink_path_, errno);
      return false;
    }
  }
  return true;
}

void PtyLink::ClosePair() {
  if (slave_fd_ >= 0) ::close(slave_fd_);
  if (master_fd_ >= 0) ::close(master_fd_);
  slave_fd_ = master_fd_ = -1;
}

std::string PtyLink::Start(const std::string& symlink_path, std::string& error) {
  symlink_path_ = symlink_path;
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
  RemoveSymlink(symlink_path_);
}

std::string PtyLink::SlavePath() const {
  std::lock_guard lock(path_mutex_);
  return slave_path_;
}

void PtyLink::Run() {
  for (;;) {
    if (master_fd_ < 0) {  // a reopen failed: only a stop or another disconnect can help
      const LinkMailbox::Requests requests = mailbox_.Take();
      if (requests.stop) return;
      std::string error;
      if (requests.disconnect) {
        if (!OpenPair(error)) ClosePair();
        mailbox_.AckDisconnect();
      }
      if (master_fd_ < 0) {
        pollfd wake{mailbox_.WakeFd(), POLLIN, 0};
        ::poll(&wake, 1, -1);
      }
      continue;
    }
    FdPump pump(session_, mailbox_, "pty", false);
    const FdPump::End end = pump.Serve(master_fd_);
    if (end == FdPump::End::kStop) return;
    session_.OnPeerClosed();
    if (end == FdPump::End::kDisconnect) {
      ClosePair();
      std::string error;
      if (!OpenPair(error)) {
        std::fprintf(stderr, "qd47-virtual-printer: cannot open a new pty: %s\n", error.c_str());
        ClosePair();
      }
      mailbox_.AckDisconnect();
      continue;
    }
    // The master failed although this link holds the slave open: wait before serving it
    // again, woken early by a request.
    pollfd wake{mailbox_.WakeFd(), POLLIN, 0};
    ::poll(&wake, 1, kPtyRetryMs);
  }
}

}  // namespace vp
