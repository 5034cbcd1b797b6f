#pragma once
// Writing all of a buffer to a non-blocking device: the serial port and the
// USB printer node take bytes in pieces and say "try again" while busy.
#include <cstdint>

class FdWriter {
 public:
  // Writes all length bytes to fd, waiting for the device to take more while
  // it is busy, for at most timeoutMs in all. Returns the bytes written (fewer
  // when the time ran out, the device failed or hung up).
  static int WriteAll(int fd, const uint8_t* bytes, int length, int64_t timeoutMs);
};
