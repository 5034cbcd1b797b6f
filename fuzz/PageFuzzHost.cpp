/*
 * Sends here only count, pauses cost nothing, and a wait runs the target's onWait hook before
 * handling posted events. Deliver queues a batch, parses it with every page flag on, and posts
 * each of the page's posts to its window. Reset clears the flags, parser, hook and send count
 * between inputs.
 */
#include "PageFuzzHost.h"

#include <QCoreApplication>
#include <cstdlib>

#include "platform/MessageBoxService.h"
#include "platform/VirtualClock.h"
#include "platform/WinApp.h"
#include "platform/Wnd.h"

void PageFuzzHost::InitApplication() {
  static int argc = 1;
  static char name[] = "page-fuzz";
  static char* argv[] = {name, nullptr};
  static VirtualClock clock;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static CWinApp app(argc, argv);
  MessageBoxService::SetMode(MessageBoxService::Mode::Record);
  Clock::Install(&clock);
}

// Each send is counted and reported as fully written, so no page sees a short write.
int PageFuzzHost::WriteComm(const uint8_t*, int length) {
  ++sends;
  return length;
}

void PageFuzzHost::WaitWithMessages(uint32_t ms) {
  if (onWait) onWait(ms);
  QCoreApplication::sendPostedEvents();
}

void PageFuzzHost::Reset() {
  m_flags = {};
  m_parser.Reset();
  onWait = nullptr;
  sends = 0;
}

int PageFuzzHost::Deliver(const std::vector<uint8_t>& batch, int pageNumber, CWnd& page) {
  static const PageNotifyFlags kEveryPage = {1, 1, 1, 1};
  m_queue.PutEach(batch.data(), static_cast<int>(batch.size()));
  const ReceiveResult result = m_parser.Parse(m_queue, CReceiveParser::Display::Hex, kEveryPage, false);
  int handled = 0;
  for (const PagePost& post : result.posts) {
    if (post.page != pageNumber) continue;
    page.PostBytes(post.message, post.bytes.data(), static_cast<int>(post.bytes.size()));
    ++handled;
  }
  // Posted messages are handled before returning, so the page's results are already set when a
  // target checks them.
  QCoreApplication::sendPostedEvents();
  MessageBoxService::ClearRecorded();
  return handled;
}
