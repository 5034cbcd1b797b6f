#pragma once
// A send path for page tests: records every send and pause in order, so a
// test compares a page job with the exact expected script.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "TestBytes.h"
#include "send/SendPath.h"
#include "send/SendScript.h"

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
  bool IsLinkOpen() const override { return linkOpen; }
  void ResetCardFrames() override { ++cardFrameResets; }

  std::vector<SendEvent> events;
  bool linkOpen = true;
  int cardFrameResets = 0;
  // Runs inside each WaitWithMessages after it is recorded: a test posts the
  // printer's replies here, or pumps the page's posted messages.
  std::function<void(uint32_t ms)> onWait;
  // Runs after each send is recorded: a test answers a request here.
  std::function<void(const std::vector<uint8_t>& bytes)> onSend;
  // Only the sends, in order.
  std::vector<std::vector<uint8_t>> Sends() const;
  // All sent bytes joined.
  std::vector<uint8_t> AllBytes() const;
  void Clear() { events.clear(); }

 private:
  PageNotifyFlags m_flags;
};

// The events a script gives when run on the path: its sends and its pauses (as Sleep).
std::vector<SendEvent> ScriptEvents(const SendScript& script);

using testbytes::Hex;
