#include "RecordingSendPath.h"

#include <cstdio>

int RecordingSendPath::WriteComm(const uint8_t* bytes, int length) {
  events.push_back({SendEvent::Kind::Send, std::vector<uint8_t>(bytes, bytes + length), 0});
  return length;
}

void RecordingSendPath::Sleep(uint32_t ms) { events.push_back({SendEvent::Kind::Sleep, {}, ms}); }

void RecordingSendPath::WaitWithMessages(uint32_t ms) { events.push_back({SendEvent::Kind::Wait, {}, ms}); }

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

std::string Hex(const std::vector<uint8_t>& bytes) {
  std::string text;
  char piece[4];
  for (size_t i = 0; i < bytes.size(); ++i) {
    std::snprintf(piece, sizeof piece, i ? " %02X" : "%02X", bytes[i]);
    text += piece;
  }
  return text;
}
