#pragma once
// Writing all of a buffer to a non-blocking device: the serial port and the
// USB printer node take bytes in pieces and say "try again" while busy.
#include <atomic>
#include <cstdint>

class FdWriter {
 public:
  // Writes all length bytes to the device fd holds, waiting for it to take
  // more while it is busy, for at most timeoutMs in all. Returns the bytes
  // written (fewer when the time ran out, the device failed or hung up).
  // While a job runs the wait turns its event loop (JobSendWait): the write
  // also ends when the device is closed meanwhile (fd no longer holds it) or
  // when the job was cancelled and the device has stopped taking data.
  static int WriteAll(const std::atomic<int>& fd, const uint8_t* bytes, int length, int64_t timeoutMs);
};
