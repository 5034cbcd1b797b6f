#pragma once
// Writes rendered jobs as PNG files into a folder, from a thread of its own so that the
// links never wait for the disk. Files are named NNNN-LINK-FIRSTLINE.png: a running number,
// the link, and the job's first decoded line with every run of other characters than
// letters, digits and '@' made one '-', cut to 80 characters.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "vp/Renderer.h"

namespace vp {

class JobWriter {
 public:
  // Jobs waiting for the disk beyond which new ones are dropped (and said so).
  static constexpr std::size_t kMaxQueuedJobs = 8;
  using Notice = std::function<void(const std::string&)>;

  // `notice` gets one line per file written or job dropped ("-- render: ..."); any thread.
  JobWriter(std::string folder, Notice notice);
  ~JobWriter();  // writes what is queued, then stops
  JobWriter(const JobWriter&) = delete;
  JobWriter& operator=(const JobWriter&) = delete;

  // Queues a job; never blocks.
  void Write(RenderedJob job, const std::string& link);
  // The file name a job gets (without the folder).
  static std::string FileName(int number, const std::string& link, const std::string& first_line);

 private:
  void Run();

  std::string folder_;
  Notice notice_;
  std::mutex mutex_;  // protects the members below
  std::condition_variable wake_;
  std::deque<std::pair<RenderedJob, std::string>> queue_;
  int next_number_ = 1;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace vp
