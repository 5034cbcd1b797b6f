/*
 * Keeps the UI thread's event loop running, either for one pass or repeatedly through a timed
 * wait.
 */
#include "platform/MessagePump.h"

#include <QCoreApplication>

#include "platform/Clock.h"
#include "platform/Job.h"

void MessagePump::WaitWithMessages(uint32_t ms) {
  Clock& clock = Clock::Current();
  const uint32_t start = clock.GetTickCount();
  // Unsigned subtraction keeps the elapsed time right even when the tick count wraps past zero.
  while (clock.GetTickCount() - start < ms && !CJob::Cancelled()) {
    CJob::Turn();
    // Checked again so that a cancel made during the turn skips the sleep.
    if (CJob::Cancelled()) break;
    clock.Sleep(kPassMs);
  }
}

void MessagePump::Pass() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}
