#include "send/SendRoutines.h"

#include <vector>

#include "platform/TextCodec.h"
#include "send/SendPath.h"

void SendMacroInit(ISendPath& path) { path.WriteComm({0x1B, 0x1C, 0x2B, 0x01, 0x00, 0x00, 0x00}); }

int SendTrueTypeText(ISendPath& path, const QByteArray& cp949Text, uint8_t p1, uint8_t p2) {
  const std::u16string units = TextCodec::Cp949ToUtf16(cp949Text);
  std::vector<uint8_t> body;
  body.reserve(units.size() * 2);
  for (char16_t unit : units) {
    body.push_back(static_cast<uint8_t>(unit >> 8));
    body.push_back(static_cast<uint8_t>(unit & 0xFF));
  }
  path.WriteComm({0x1B, 0x67, 0x55, p1, p2});
  path.WriteComm(body);
  path.WriteComm({0x00, 0x00, 0x0A});
  path.Sleep(kTrueTypeTextPauseMs);
  return 1;
}
