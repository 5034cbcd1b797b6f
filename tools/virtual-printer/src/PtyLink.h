#pragma once
// The printer's serial port: a pseudo-terminal pair in raw mode. The program under test opens
// the slave side (its path, e.g. /dev/pts/5) as if it were a serial port; this link serves
// the master side in its own thread.
//
// The link does not keep the slave open itself, so it sees a program close the port (the
// master reports a hang-up): a command the program left incomplete is then shown as cut
// short, and what the printer had sent that the program did not read is thrown away, as on a
// real serial line. While no program has the port open the link checks every
// kHangupPollMs whether one has opened it; bytes sent meanwhile are dropped.
//
// Disconnect closes the whole pair (the program's reads then fail, as with a pulled cable)
// and opens a fresh one, which has a new slave path; the optional symbolic link is moved to it.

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
  static constexpr std::chrono::milliseconds kHangupPollMs{50};

  explicit PtyLink(Session& session);
  ~PtyLink();  // Stop()
  PtyLink(const PtyLink&) = delete;
  PtyLink& operator=(const PtyLink&) = delete;

  // Creates the pair and starts the thread. With a non-empty `symlink_path`, also creates a
  // symbolic link there to the slave; a path that exists already is refused unless it is a
  // symbolic link whose target is gone (left behind by a printer that was killed).
  // Returns the slave path, or "" with `error` set. Call once per object.
  std::string Start(const std::string& symlink_path, std::string& error);
  // Stops the thread, closes the pair and removes the symbolic link if it still points to
  // this link's pty. Idempotent.
  void Stop();
  // The current slave path ("" before Start). Safe from any thread.
  std::string SlavePath() const;
  // Queues bytes for the program; dropped while no program has the port open.
  void Send(const std::vector<uint8_t>& bytes) { mailbox_.Post(bytes); }
  // Hangs up the program's side and opens a new pair; true once done within `timeout`.
  bool Disconnect(std::chrono::milliseconds timeout) { return mailbox_.RequestDisconnect(timeout); }

 private:
  enum class Wait { kProgram, kStop, kDisconnect };

  bool OpenPair(std::string& error);
  void ClosePair();
  bool PlaceSymlink(const std::string& target, std::string& error);
  Wait WaitForProgram();
  // After a program closed the port: what the printer sent that it did not read is lost,
  // as on a serial line, so the next program starts clean.
  void DiscardUnread();
  void Reopen();
  void Run();

  Session& session_;
  LinkMailbox mailbox_;
  std::string symlink_path_;
  bool symlink_placed_ = false;
  int master_fd_ = -1;             // owned by the thread once started
  mutable std::mutex path_mutex_;  // protects slave_path_
  std::string slave_path_;
  std::thread thread_;
};

}  // namespace vp
