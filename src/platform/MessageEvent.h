#pragma once
#include <QEvent>
#include <cstdint>
#include <vector>

#include "platform/WinMessages.h"

// A posted window message (number and its two parameters) as a Qt event. A
// message that carries bytes owns its own copy of them, taken when it is
// posted: its wParam is their count and its lParam their address, valid while
// the message is handled, whatever has been received since.
class MessageEvent : public QEvent {
 public:
  static QEvent::Type EventType();
  MessageEvent(unsigned message, WPARAM wParam, LPARAM lParam)
      : QEvent(EventType()), m_message(message), m_wParam(wParam), m_lParam(lParam) {}
  MessageEvent(unsigned message, const uint8_t* bytes, int length);
  unsigned Message() const { return m_message; }
  WPARAM WParam() const { return m_wParam; }
  LPARAM LParam() const { return m_lParam; }

 private:
  unsigned m_message;
  // The bytes and one zero byte after them, so a reader that stops at a NUL stays inside.
  std::vector<uint8_t> m_bytes;
  WPARAM m_wParam;
  LPARAM m_lParam;
};
