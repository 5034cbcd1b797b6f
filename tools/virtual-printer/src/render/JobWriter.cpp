/*
 * Writes rendered jobs to PNG files on a single background thread. Write numbers each job and
 * queues it, dropping it when kMaxQueuedJobs are already waiting. Run writes the queued jobs in
 * order and reports each result through notice_. The destructor lets the queue drain before the
 * thread exits.
 */
#include "vp/JobWriter.h"

#include <cctype>

#include "Format.h"

namespace vp {

JobWriter::JobWriter(std::string folder, Notice notice) : folder_(std::move(folder)), notice_(std::move(notice)) {
  thread_ = std::thread([this] { Run(); });
}

JobWriter::~JobWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

// Runs of characters other than letters, digits and @ become one dash; leading and trailing dashes
// are dropped. For example, number 7, link "tcp" and first line "Order #12, table 4" give
// "0007-tcp-Order-12-table-4.png".
std::string JobWriter::FileName(int number, const std::string& link, const std::string& first_line) {
  std::string slug;
  for (char c : first_line) {
    if (std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '@') {
      slug += c;
    } else if (!slug.empty() && slug.back() != '-') {
      slug += '-';
    }
  }
  while (!slug.empty() && slug.back() == '-') slug.pop_back();
  if (slug.size() > 80) slug.resize(80);
  return Format("%04d-%s-%s.png", number, link.c_str(), slug.c_str());
}

void JobWriter::Write(RenderedJob job, const std::string& link) {
  {
    std::lock_guard lock(mutex_);
    if (queue_.size() >= kMaxQueuedJobs) {
      if (notice_) notice_(Format("-- render: job dropped, %zu jobs wait for the disk already", queue_.size()));
      return;
    }
    // Numbers go only to queued jobs, so a dropped job leaves no gap in the file numbering.
    job.number = next_number_++;
    queue_.emplace_back(std::move(job), link);
  }
  wake_.notify_one();
}

void JobWriter::Run() {
  for (;;) {
    std::pair<RenderedJob, std::string> item;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      // The queue can be empty here only when stopping, and it is checked only after all queued
      // jobs have been written.
      if (queue_.empty()) return;
      item = std::move(queue_.front());
      queue_.pop_front();
    }
    const std::string path = folder_ + "/" + FileName(item.first.number, item.second, item.first.first_line);
    std::string error;
    // A failed write is reported but not retried.
    const bool ok = WritePng(path, item.first.image, error);
    if (notice_)
      notice_(ok ? Format("-- render: %s (%d x %d dots)", path.c_str(), item.first.image.width, item.first.image.height)
                 : "-- render: " + error);
  }
}

}  // namespace vp
