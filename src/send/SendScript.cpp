/*
 * Implements the script's totals and its runner: SendCount, ByteCount and PauseMs each walk every
 * step, and RunScript announces the send and byte totals to the path before it replays the steps
 * in their order, one WriteComm per send and one Sleep per pause.
 */
#include "send/SendScript.h"

#include "send/SendPath.h"

void SendScript::Append(const SendScript& other) {
  m_steps.insert(m_steps.end(), other.m_steps.begin(), other.m_steps.end());
}

std::size_t SendScript::SendCount() const {
  std::size_t count = 0;
  for (const SendStep& step : m_steps) count += step.kind == SendStep::Kind::Send;
  return count;
}

std::size_t SendScript::ByteCount() const {
  std::size_t count = 0;
  // Pause steps built by SendStep::Pause hold no bytes, so only sends add to this total.
  for (const SendStep& step : m_steps) count += step.bytes.size();
  return count;
}

uint64_t SendScript::PauseMs() const {
  uint64_t total = 0;
  for (const SendStep& step : m_steps) total += step.pauseMs;
  return total;
}

void RunScript(ISendPath& path, const SendScript& script) {
  path.AnnounceScript(script.SendCount(), script.ByteCount());
  for (const SendStep& step : script.Steps()) {
    if (step.kind == SendStep::Kind::Send)
      path.WriteComm(step.bytes);
    else
      path.Sleep(step.pauseMs);
  }
}
