#pragma once
// A self-pipe that wakes a thread blocked in poll(): any thread calls Wake, the woken thread
// polls ReadFd and calls Drain. Both ends are non-blocking and close-on-exec.

namespace vp {

class WakePipe {
 public:
  WakePipe();
  ~WakePipe();
  WakePipe(const WakePipe&) = delete;
  WakePipe& operator=(const WakePipe&) = delete;

  bool Ok() const { return read_fd_ >= 0; }
  int ReadFd() const { return read_fd_; }
  // Safe from any thread and from a signal handler; a full pipe is already awake.
  void Wake() const;
  // Empties the pipe; called by the woken thread.
  void Drain() const;

 private:
  int read_fd_ = -1;
  int write_fd_ = -1;
};

}  // namespace vp
