#include "platform/MessagePump.h"

#include <QCoreApplication>

#include "platform/Clock.h"

void MessagePump::WaitWithMessages(uint32_t ms) {
  Clock& clock = Clock::Current();
  const uint32_t start = clock.GetTickCount();
  while (clock.GetTickCount() - start < ms) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    clock.Sleep(kPassMs);
  }
}
