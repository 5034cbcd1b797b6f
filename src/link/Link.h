#pragma once
// One printer link (serial port, USB printer, TCP/IP connection): the device,
// the reader that fills the receive queue, the signal that stops the reader
// and the link's own state. The dialog holds one link of each kind and picks
// the one whose radio is checked at the moment of each call; what a link has
// to tell (bytes queued, device lost, status text) goes out through the
// ILinkEvents it was given.
//
// Threads: every member is a UI-thread call unless its link says otherwise.
// Close always stops the reader before it returns, so a closed link posts
// nothing more.
#include <cstdint>

class ILink {
 public:
  virtual ~ILink() = default;

  // Opens the device with the settings given before and starts its reader.
  // 1 on success, 0 on failure; either way the status line has been told.
  virtual int Open() = 0;
  // Stops the reader at once (it is woken wherever it waits) and closes the
  // device. Safe when nothing is open. Reports nothing.
  virtual void Close() = 0;
  // Hands the bytes to the device and makes the link's pause after a write.
  // Returns what the transport reports: the count taken; 0 (serial, USB) or
  // -1 (TCP/IP) when nothing could be sent.
  virtual int Write(const uint8_t* bytes, int length) = 0;
  virtual bool IsOpen() const = 0;
  // The answer to ILinkEvents::LinkLost, on the UI thread: when the loss is
  // still current (no Close or Open came in between) the link closes, tells
  // LinkDown and sets its status text; a report that was overtaken is ignored.
  virtual void HandleLoss() = 0;
};
