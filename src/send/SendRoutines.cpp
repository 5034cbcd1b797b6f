/*
 * Builds and sends printer byte scripts. SendTrueTypeText converts CP949 text to UTF-16, runs the
 * script TrueTypeTextScript builds, and returns 1 regardless. SendMacroInit writes one fixed
 * command.
 */
#include "send/SendRoutines.h"

#include "platform/TextCodec.h"
#include "send/SendPath.h"

void SendMacroInit(ISendPath& path) { path.WriteComm({0x1B, 0x1C, 0x2B, 0x01, 0x00, 0x00, 0x00}); }

int SendTrueTypeText(ISendPath& path, const QByteArray& cp949Text, uint8_t p1, uint8_t p2) {
  RunScript(path, TrueTypeTextScript(TextCodec::Cp949ToUtf16(cp949Text), p1, p2));
  return 1;
}

SendScript TrueTypeTextScript(std::u16string_view text, uint8_t p1, uint8_t p2) {
  ByteBlock body;
  body.reserve(text.size() * 2);
  for (char16_t unit : text) {
    // Each UTF-16 unit goes high byte first: U+AC00 gives AC 00.
    body.push_back(static_cast<uint8_t>(unit >> 8));
    body.push_back(static_cast<uint8_t>(unit & 0xFF));
  }
  SendScript script;
  script.Send({0x1B, 0x67, 0x55, p1, p2});
  script.Send(std::move(body));
  script.Send({0x00, 0x00, 0x0A});
  script.Pause(kTrueTypeTextPauseMs);
  return script;
}
