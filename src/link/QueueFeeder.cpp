/*
 * Waits in kFullPauseMs steps for a full receive queue to get room, after asking the UI thread to
 * drain it.
 */
#include "link/QueueFeeder.h"

#include "link/LinkEvents.h"
#include "platform/Clock.h"
#include "platform/MessageBoxService.h"
#include "platform/StopSignal.h"

bool QueueFeeder::WaitForRoom(CStopSignal& stop) {
  if (!IsFull()) return true;
  m_events.BytesQueued();
  const uint32_t since = Clock::Current().GetTickCount();
  bool told = false;
  while (IsFull()) {
    // Unsigned subtraction keeps the elapsed time right across a tick-count wrap. The told flag
    // limits the box to one per wait.
    if (!told && Clock::Current().GetTickCount() - since >= kStaysFullMs) {
      MessageBoxService::ShowFromWorker(QStringLiteral("m_QueueRead FULL!"), stop);
      told = true;
    }
    if (Clock::Current().SleepUnless(kFullPauseMs, stop)) return false;
  }
  // Room may appear just as stop fires; stop then wins.
  return !stop.Stopped();
}
