#pragma once
// A page job written down as data: the exact sends and plain pauses in their
// order. Builders return a script so that a test compares a whole job at once
// and the send path knows the job's size before it starts.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "printer-bytes/ByteBlock.h"

class ISendPath;

// One step: a send of `bytes` (one WriteComm call), or a plain pause of `pauseMs`.
struct SendStep {
  enum class Kind { Send, Pause } kind = Kind::Send;
  ByteBlock bytes;       // Send
  uint32_t pauseMs = 0;  // Pause

  static SendStep Send(ByteBlock bytes) { return {Kind::Send, std::move(bytes), 0}; }
  static SendStep Pause(uint32_t ms) { return {Kind::Pause, {}, ms}; }
  bool operator==(const SendStep&) const = default;
};

class SendScript {
 public:
  void Send(ByteBlock bytes) { m_steps.push_back(SendStep::Send(std::move(bytes))); }
  void Send(std::initializer_list<uint8_t> bytes) { m_steps.push_back(SendStep::Send(ByteBlock(bytes))); }
  void Pause(uint32_t ms) { m_steps.push_back(SendStep::Pause(ms)); }
  // Appends every step of `other`.
  void Append(const SendScript& other);

  const std::vector<SendStep>& Steps() const { return m_steps; }
  std::size_t SendCount() const;
  std::size_t ByteCount() const;
  // Sum of the pauses in milliseconds.
  uint64_t PauseMs() const;
  bool operator==(const SendScript&) const = default;

 private:
  std::vector<SendStep> m_steps;
};

// Runs the script on the path: first announces its size (AnnounceScript),
// then each send is one WriteComm, each pause one Sleep.
void RunScript(ISendPath& path, const SendScript& script);
