/*
 * Queues output lines from any thread and writes them to a file descriptor from one writer thread.
 * Push rejects a line that would take the queue past kMaxQueuedBytes; it counts the drop and later
 * inserts a note. The writer holds lines back until Release or Stop, writes them in batches of up
 * to about 64 KiB, and stops writing once a write fails. Stop gives the writer up to kStopWaitMs
 * to empty the queue and then detaches it. The shared state lives in a shared_ptr that the writer
 * keeps alive.
 */
#include "vp/LineOutput.h"

#include <unistd.h>

#include <cerrno>

#include "Format.h"

namespace vp {

namespace {

std::string DroppedLine(std::size_t count) {
  return Format("-- %zu line(s) dropped: the output was not read fast enough", count);
}

// Writes all of `text`; false when the reader has gone (EPIPE and the like).
bool WriteAll(int fd, const std::string& text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
    if (n > 0) {
      at += static_cast<std::size_t>(n);
    } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
      return false;
    }
  }
  return true;
}

}  // namespace

LineOutput::LineOutput(int fd) : shared_(std::make_shared<Shared>()) {
  writer_ = std::thread(&LineOutput::Write, shared_, fd);
}

LineOutput::~LineOutput() { Stop(); }

void LineOutput::Push(std::string line) {
  {
    std::lock_guard lock(shared_->mutex);
    Shared& s = *shared_;
    if (s.stopping) return;
    // The + 1 counts the newline the writer appends. queued_bytes includes it so that the writer's
    // subtraction matches.
    if (s.queued_bytes + line.size() + 1 > kMaxQueuedBytes) {
      ++s.dropped;
      ++s.dropped_unsaid;
      return;
    }
    // The note goes just before the first line accepted after a gap, so it marks where lines are
    // missing. The note itself is not checked against the limit.
    if (s.dropped_unsaid > 0) {
      std::string note = DroppedLine(s.dropped_unsaid);
      s.queued_bytes += note.size() + 1;
      s.lines.push_back(std::move(note));
      s.dropped_unsaid = 0;
    }
    s.queued_bytes += line.size() + 1;
    s.lines.push_back(std::move(line));
  }
  shared_->wake.notify_one();
}

void LineOutput::Release(const std::vector<std::string>& first) {
  {
    std::lock_guard lock(shared_->mutex);
    // Pushing to the front in reverse order puts `first` ahead of queued lines, in its own order.
    for (auto it = first.rbegin(); it != first.rend(); ++it) {
      shared_->queued_bytes += it->size() + 1;
      shared_->lines.push_front(*it);
    }
    shared_->released = true;
  }
  shared_->wake.notify_one();
}

void LineOutput::Stop() {
  if (!writer_.joinable()) return;
  {
    std::unique_lock lock(shared_->mutex);
    Shared& s = *shared_;
    if (s.dropped_unsaid > 0) {
      s.lines.push_back(DroppedLine(s.dropped_unsaid));
      s.dropped_unsaid = 0;
    }
    s.released = true;
    s.wake.notify_one();
    // This waits until the writer has emptied the queue and finished its batch, or the time runs
    // out.
    s.idle.wait_for(lock, kStopWaitMs, [&] { return s.lines.empty() && !s.writing; });
    s.stopping = true;
  }
  shared_->wake.notify_one();
  // A writer blocked in write() on a reader that never reads stays so; it only touches the
  // shared state, which it keeps alive itself.
  writer_.detach();
}

std::size_t LineOutput::Dropped() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->dropped;
}

void LineOutput::Write(std::shared_ptr<Shared> shared, int fd) {
  Shared& s = *shared;
  bool reader_gone = false;
  for (;;) {
    std::string batch;
    {
      std::unique_lock lock(s.mutex);
      s.writing = false;
      // The idle signal is what Stop waits for.
      if (s.lines.empty()) s.idle.notify_all();
      s.wake.wait(lock, [&] { return s.stopping || (s.released && !s.lines.empty()); });
      if (s.stopping) return;
      // Writing many lines at once keeps the number of system calls low.
      while (!s.lines.empty() && batch.size() < 64 * 1024) {
        batch += s.lines.front();
        batch += '\n';
        s.queued_bytes -= s.lines.front().size() + 1;
        s.lines.pop_front();
      }
      s.writing = true;
    }
    // After a failed write, batches are still taken but thrown away, so the queue keeps draining.
    if (!reader_gone) reader_gone = !WriteAll(fd, batch);
  }
}

}  // namespace vp
