/*
 * Records each WriteComm, Sleep and WaitWithMessages call as a SendEvent in call order, and runs
 * the test's hooks after recording. ScriptEvents turns a SendScript into the same event form for
 * comparison.
 */
#include "RecordingSendPath.h"

#include <cstdio>

int RecordingSendPath::WriteComm(const uint8_t* bytes, int length) {
  events.push_back({SendEvent::Kind::Send, std::vector<uint8_t>(bytes, bytes + length), 0});
  // The hook runs after the event is stored, so a test reacting here already sees it in events;
  // returning length reports the whole write as done.
  if (onSend) onSend(events.back().bytes);
  return length;
}

void RecordingSendPath::Sleep(uint32_t ms) { events.push_back({SendEvent::Kind::Sleep, {}, ms}); }

void RecordingSendPath::WaitWithMessages(uint32_t ms) {
  events.push_back({SendEvent::Kind::Wait, {}, ms});
  if (onWait) onWait(ms);
}

std::vector<std::vector<uint8_t>> RecordingSendPath::Sends() const {
  std::vector<std::vector<uint8_t>> sends;
  for (const SendEvent& e : events)
    if (e.kind == SendEvent::Kind::Send) sends.push_back(e.bytes);
  return sends;
}

std::vector<uint8_t> RecordingSendPath::AllBytes() const {
  std::vector<uint8_t> all;
  for (const SendEvent& e : events)
    if (e.kind == SendEvent::Kind::Send) all.insert(all.end(), e.bytes.begin(), e.bytes.end());
  return all;
}


// Every step that is not a Send becomes a Sleep with its pause, so a matching recording must have
// slept there, not waited.
std::vector<SendEvent> ScriptEvents(const SendScript& script) {
  std::vector<SendEvent> out;
  for (const SendStep& step : script.Steps())
    out.push_back(step.kind == SendStep::Kind::Send ? SendEvent{SendEvent::Kind::Send, step.bytes, 0}
                                                    : SendEvent{SendEvent::Kind::Sleep, {}, step.pauseMs});
  return out;
}
