#pragma once
// Collects the smart-card reply frames that the printer sends between 0xC0
// bytes. A frame is every byte from the first one after the previous frame up
// to and including the fourth 0xC0 seen since then; it may span several
// received batches, so the collector keeps its state between them.
#include <cstdint>

class FrameCollector {
 public:
  // Longest frame kept, in bytes, its closing 0xC0 included.
  static constexpr int kCapacity = 300;
  static constexpr uint8_t kDelimiter = 0xC0;
  static constexpr int kDelimitersPerFrame = 4;

  // Adds one received byte. Returns true when it completes a frame: Frame()
  // and Length() then hold it until the next Add, which starts a new frame.
  // A frame that would grow past kCapacity bytes is dropped whole (it is never
  // delivered) and the byte that did not fit starts the next frame, so a long
  // run of noise costs one lost frame and never overruns the buffer.
  bool Add(uint8_t byte);
  // Forgets the frame being collected (the dialog's start).
  void Clear();

  const uint8_t* Frame() const { return m_frame; }
  int Length() const { return m_length; }
  int Delimiters() const { return m_delimiters; }
  // Frames dropped for being longer than kCapacity, since construction.
  int DroppedFrames() const { return m_dropped; }

 private:
  uint8_t m_frame[kCapacity] = {};
  int m_length = 0;
  int m_delimiters = 0;
  bool m_complete = false;
  int m_dropped = 0;
};
