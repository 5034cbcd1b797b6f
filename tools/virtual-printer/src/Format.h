/*
 * Builds a std::string the way printf would build text: it formats into a 256-byte stack buffer
 * and, only when the result does not fit, allocates and formats again.
 */
#pragma once
// printf-style formatting into a std::string, checked by the compiler like printf.

#include <cstdarg>
#include <cstdio>
#include <string>

namespace vp {

__attribute__((format(printf, 1, 2))) inline std::string Format(const char* fmt, ...) {
  char small[256];
  va_list args;
  va_start(args, fmt);
  va_list copy;
  // vsnprintf uses up a va_list, so this copy is kept for the second pass at the exact length.
  va_copy(copy, args);
  const int n = std::vsnprintf(small, sizeof small, fmt, args);
  va_end(args);
  std::string out;
  if (n < 0) {
    va_end(copy);
    return out;
  }
  if (static_cast<std::size_t>(n) < sizeof small) {
    out.assign(small, static_cast<std::size_t>(n));
  } else {
    // The extra byte holds the NUL that vsnprintf writes; the resize below drops it.
    out.resize(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(out.data(), out.size(), fmt, copy);
    out.resize(static_cast<std::size_t>(n));
  }
  va_end(copy);
  return out;
}

}  // namespace vp
