#pragma once
// A send path for page tests: records every send and pause in order, so a
// test compares a page job with the exact expected script.
#include <cstdint>
#include <string>
#include <vector>

#include "app/SendPath.h"

struct SendEvent {
  enum class Kind { Send, Sleep, Wait } kind;
  std::vector<uint8_t> bytes;  // Send
  uint32_t ms = 0;             // Sleep, Wait
  bool operator==(const SendEvent&) const = default;
};

class RecordingSendPath : public ISendPath {
 public:
  int WriteComm(const uint8_t* bytes, int length) override;
  using ISendPath::WriteComm;
  void Sleep(uint32_t ms) override;
  void WaitWithMessages(uint32_t ms) override;
  PageNotifyFlags& NotifyFlags() override { return m_flags; }

  std::vector<SendEvent> events;
  // Only the sends, in order.
  std::vector<std::vector<uint8_t>> Sends() const;
  // All sent bytes joined.
  std::vector<uint8_t> AllBytes() const;
  void Clear() { events.clear(); }

 private:
  PageNotifyFlags m_flags;
};

// Hex text of bytes ("1B 40 0A"), for readable failures.
std::string Hex(const std::vector<uint8_t>& bytes);
