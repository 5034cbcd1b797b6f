#pragma once
// The narrow interface through which pages reach the printer link: the one
// send path, the pauses, and the flags that ask for replies. The main dialog
// implements it; tests give pages a recording fake.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "replies/PageNotifyFlags.h"

class ISendPath {
 public:
  virtual ~ISendPath() = default;
  // Sends the bytes on the link whose radio is checked now; adds nothing to
  // them. Returns the count the transport reports (pages ignore it).
  virtual int WriteComm(const uint8_t* bytes, int length) = 0;
  // A plain pause (through the clock).
  virtual void Sleep(uint32_t ms) = 0;
  // A pause that keeps dispatching the UI thread's messages (replies are parsed).
  virtual void WaitWithMessages(uint32_t ms) = 0;
  // The flags a page sets to have received batches posted to it.
  virtual PageNotifyFlags& NotifyFlags() = 0;
  // True while a link to the printer is open (m_bConnected).
  virtual bool IsLinkOpen() const = 0;
  // Forgets any card frame half collected from earlier replies, so a new
  // card session starts on a frame boundary.
  virtual void ResetCardFrames() = 0;
  // The next `sends` sends (`bytes` bytes in all) are one script's, known
  // before it starts (RunScript says so), so that a progress display can
  // show how far the job has come. Sends nothing; a path may ignore it.
  virtual void AnnounceScript(std::size_t sends, std::size_t bytes) {
    (void)sends;
    (void)bytes;
  }

  int WriteComm(std::initializer_list<uint8_t> bytes) {
    return WriteComm(bytes.begin(), static_cast<int>(bytes.size()));
  }
  int WriteComm(const std::vector<uint8_t>& bytes) { return WriteComm(bytes.data(), static_cast<int>(bytes.size())); }
};
