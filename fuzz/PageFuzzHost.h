#pragma once
// What the page fuzz targets share: the page's send path (sends go nowhere, pauses take no time,
// a wait hands the page the replies the target gives it) and the road a reply takes to the page
// in the program: the batch is queued, parsed with every page flag on, and each post the parser
// makes for the page is posted to the page's window as a real message with its own bytes and
// handled there.
#include <cstdint>
#include <functional>
#include <vector>

#include "link/CommQueue.h"
#include "replies/ReceiveParser.h"
#include "send/SendPath.h"

class CWnd;

class PageFuzzHost : public ISendPath {
 public:
  // Once per process, before the first page is made: the application object on the offscreen
  // platform, message boxes recorded, a virtual clock.
  static void InitApplication();

  int WriteComm(const uint8_t* bytes, int length) override;
  using ISendPath::WriteComm;
  void Sleep(uint32_t) override {}
  // Runs onWait (where a target delivers the replies of a running job), then handles what was posted.
  void WaitWithMessages(uint32_t ms) override;
  PageNotifyFlags& NotifyFlags() override { return m_flags; }
  bool IsLinkOpen() const override { return true; }
  void ResetCardFrames() override { m_parser.ResetFrames(); }

  // Parses batch as one received batch and lets `page` (page number pageNumber) handle every post
  // the parser makes for it. Returns the number of posts it handled.
  int Deliver(const std::vector<uint8_t>& batch, int pageNumber, CWnd& page);

  // Back to the start: no flags, no half-collected frame, no hook.
  void Reset();

  std::function<void(uint32_t ms)> onWait;
  int sends = 0;

 private:
  PageNotifyFlags m_flags;
  CCommQueue m_queue;
  CReceiveParser m_parser;
};
