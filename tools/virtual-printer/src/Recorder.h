#pragma once
// Writes every byte the printer receives and sends to a text file, one line per read or
// write, so that runs can be compared (diff without the first column) and timed:
//   <seconds since the record began, 6 decimals> <rx|tx> <link> <hex bytes>
// Not thread-safe; the session serialises calls.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

namespace vp {

class Recorder {
 public:
  Recorder() = default;
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // Opens (truncates) `path` and writes a header line. False with `error` set on failure.
  bool Open(const std::string& path, std::string& error);
  bool IsOpen() const { return file_ != nullptr; }

  // Appends one line and flushes it, so a killed run keeps what it saw. True when the line
  // reached the file (or no file is open); false with `error` set when the write failed
  // (a full disk, /dev/full, a closed pipe).
  bool Write(const char* direction, const char* link, std::span<const uint8_t> bytes, std::string& error);

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  std::string line_;  // reused for each line
  std::chrono::steady_clock::time_point start_;
};

}  // namespace vp
