/*
 * Accumulates received bytes in a fixed buffer until the fourth 0xC0 completes a frame. The next
 * Add clears that frame first; a frame that overflows the buffer is counted, cleared and started
 * again.
 */
#include "replies/FrameCollector.h"

#include <algorithm>
#include <iterator>

#include "platform/Trace.h"

bool FrameCollector::Add(uint8_t byte) {
  if (m_complete) Clear();
  if (m_length == kCapacity) {
    Trace("frame longer than %d bytes dropped\n", kCapacity);
    ++m_dropped;
    Clear();
  }
  if (byte == kDelimiter) ++m_delimiters;
  m_frame[m_length++] = byte;
  m_complete = m_delimiters == kDelimitersPerFrame;
  return m_complete;
}

void FrameCollector::Clear() {
  std::fill(std::begin(m_frame), std::end(m_frame), 0);
  m_length = 0;
  m_delimiters = 0;
  m_complete = false;
}
