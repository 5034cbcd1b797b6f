/*
 * Writes a text record of link traffic, one line per chunk: seconds since Open, then direction,
 * link and bytes in hex. Each line is flushed at once.
 */
#include "Recorder.h"

#include <cerrno>

#include "Format.h"
#include "SystemError.h"

namespace vp {

Recorder::~Recorder() {
  if (file_ != nullptr) std::fclose(file_);
}

bool Recorder::Open(const std::string& path, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) {
    error = SystemError("cannot write " + path, errno);
    return false;
  }
  // The old file is closed only after the new one opened, so a failed Open leaves the earlier
  // recording in place.
  if (file_ != nullptr) std::fclose(file_);
  file_ = file;
  path_ = path;
  start_ = std::chrono::steady_clock::now();
  std::fprintf(file_, "# qd47-virtual-printer record: seconds direction link bytes\n");
  if (std::fflush(file_) != 0) {
    error = SystemError("cannot write " + path, errno);
    return false;
  }
  return true;
}

bool Recorder::Write(const char* direction, const char* link, std::span<const uint8_t> bytes, std::string& error) {
  // With no file open, recording is off and the call counts as success.
  if (file_ == nullptr) return true;
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start_;
  // For example, 1.5 s after Open with bytes 1B 40, the line ends "1.500000 <direction> <link> 1B
  // 40".
  line_ = Format("%.6f %s %s", elapsed.count(), direction, link);
  line_.reserve(line_.size() + bytes.size() * 3 + 1);
  for (uint8_t b : bytes) {
    line_ += ' ';
    line_ += kDigits[b >> 4];
    line_ += kDigits[b & 0x0F];
  }
  line_ += '\n';
  // errno is cleared so that a failure which sets none is reported as EIO.
  errno = 0;
  if (std::fwrite(line_.data(), 1, line_.size(), file_) == line_.size() && std::fflush(file_) == 0) return true;
  error = SystemError("cannot write the record " + path_, errno != 0 ? errno : EIO);
  return false;
}

}  // namespace vp
