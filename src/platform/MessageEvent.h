#pragma once
#include <QEvent>

#include "platform/WinMessages.h"

// A posted window message (number and its two parameters) as a Qt event.
class MessageEvent : public QEvent {
 public:
  static QEvent::Type EventType();
  MessageEvent(unsigned message, WPARAM wParam, LPARAM lParam)
      : QEvent(EventType()), m_message(message), m_wParam(wParam), m_lParam(lParam) {}
  unsigned Message() const { return m_message; }
  WPARAM WParam() const { return m_wParam; }
  LPARAM LParam() const { return m_lParam; }

 private:
  unsigned m_message;
  WPARAM m_wParam;
  LPARAM m_lParam;
};
