#pragma once
// The program's standard output for its lines. Link threads hand lines over and never wait:
// a writer thread of its own writes them, so a reader that stops reading (a script that only
// wanted the first lines) cannot hold up the links or the replies. When the reader falls
// behind by more than kMaxQueuedBytes, further lines are dropped and, once there is room
// again, one line says how many.
//
// Lines pushed before Release wait, so that the ready lines given to Release come first.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vp {

class LineOutput {
 public:
  static constexpr std::size_t kMaxQueuedBytes = 1024 * 1024;
  // How long Stop waits for the writer to write what is queued.
  static constexpr std::chrono::milliseconds kStopWaitMs{300};

  // Writes to `fd` (not closed here). Starts the writer thread.
  explicit LineOutput(int fd);
  ~LineOutput();  // Stop()
  LineOutput(const LineOutput&) = delete;
  LineOutput& operator=(const LineOutput&) = delete;

  // Queues one line (without its newline). Any thread; never blocks.
  void Push(std::string line);
  // Writes `first` ahead of every line queued so far, then lets all lines through.
  void Release(const std::vector<std::string>& first);
  // Lets the writer finish what is queued for up to kStopWaitMs, then leaves it: a writer
  // stuck on a reader that never reads ends with the process. Idempotent.
  void Stop();
  // Lines dropped so far because the reader fell behind.
  std::size_t Dropped() const;

 private:
  struct Shared {
    std::mutex mutex;              // protects every member below
    std::condition_variable wake;  // signalled on a new line, a release or a stop
    std::condition_variable idle;  // signalled when the writer has emptied the queue
    std::deque<std::string> lines;
    std::size_t queued_bytes = 0;
    std::size_t dropped = 0;         // in all
    std::size_t dropped_unsaid = 0;  // not yet reported by a line
    bool released = false;
    bool stopping = false;
    bool writing = false;  // the writer holds lines it took from the queue
  };
  static void Write(std::shared_ptr<Shared> shared, int fd);

  std::shared_ptr<Shared> shared_;  // shared with the writer, which may outlive this object
  std::thread writer_;
};

}  // namespace vp
