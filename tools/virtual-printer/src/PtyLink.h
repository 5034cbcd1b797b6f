#pragma once
// The printer's serial port: a pseudo-terminal pair in raw mode. The program under test opens
// the slave side (its path, e.g. /dev/pts/5) as if it were a serial port; this link serves
// the master side in its own thread.
//
// The link keeps a slave fd open itself, so the master never reports a hang-up when the
// program closes the slave and the same path can be opened again at once. Disconnect closes
// the whole pair (the program's reads then fail, as with a pulled cable) and opens a fresh
// one, which has a new slave path; the optional symbolic link is moved to it.

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "LinkMailbox.h"
#include "Session.h"

namespace vp {

class PtyLink {
 public:
  explicit PtyLink(Session& session);
  ~PtyLink();  // Stop()
  PtyLink(const PtyLink&) = delete;
  PtyLink& operator=(const PtyLink&) = delete;

  // Creates the pair and starts the thread. With a non-empty `symlink_path`, also creates a
  // symbolic link there to the slave (replacing an older symbolic link, never a file).
  // Returns the slave path, or "" with `error` set. Call once per object.
  std::string Start(const std::string& symlink_path, std::string& error);
  // Stops the thread, closes the pair and removes the symbolic link. Idempotent.
  void Stop();
  // The current slave path ("" before Start). Safe from any thread.
  std::string SlavePath() const;
  // Queues bytes for the program; they wait in the pty until it reads them.
  void Send(const std::vector<uint8_t>& bytes) { mailbox_.Post(bytes); }
  // Hangs up the program's side and opens a new pair; true once done within `timeout`.
  bool Disconnect(std::chrono::milliseconds timeout) { return mailbox_.RequestDisconnect(timeout); }

 private:
  bool OpenPair(std::string& error);
  void ClosePair();
  void Run();

  Session& session_;
  LinkMailbox mailbox_;
  std::string symlink_path_;
  int master_fd_ = -1;  // owned by the thread once started
  int slave_fd_ = -1;   // held open so the master survives the program closing the slave
  mutable std::mutex path_mutex_;  // protects slave_path_
  std::string slave_path_;
  std::thread thread_;
};

}  // namespace vp
