#include "Recorder.h"

#include <cerrno>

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
  if (file_ != nullptr) std::fclose(file_);
  file_ = file;
  start_ = std::chrono::steady_clock::now();
  std::fprintf(file_, "# qd47-virtual-printer record: seconds direction link bytes\n");
  std::fflush(file_);
  return true;
}

void Recorder::Write(const char* direction, const char* link, std::span<const uint8_t> bytes) {
  if (file_ == nullptr) return;
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start_;
  std::fprintf(file_, "%.6f %s %s", elapsed.count(), direction, link);
  for (uint8_t b : bytes) std::fprintf(file_, " %02X", b);
  std::fputc('\n', file_);
  std::fflush(file_);
}

}  // namespace vp
