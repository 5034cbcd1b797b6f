/*
 * Wraps window messages as Qt events that share one event type, registered with Qt on first use.
 */
#include "platform/MessageEvent.h"

QEvent::Type MessageEvent::EventType() {
  static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

MessageEvent::MessageEvent(unsigned message, const uint8_t* bytes, int length)
    : QEvent(EventType()),
      m_message(message),
      m_bytes(bytes, bytes + (length > 0 ? length : 0)),
      m_wParam(static_cast<WPARAM>(length > 0 ? length : 0)) {
  m_bytes.push_back(0);
  // Taken after push_back, which may move the storage; a negative length copies no bytes and gives
  // wParam 0.
  m_lParam = reinterpret_cast<LPARAM>(m_bytes.data());
}
