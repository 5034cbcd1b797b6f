#pragma once
// The receive parser: turns everything the links have queued into one batch,
// describes how the dialog shows it (dump, list line, last byte, banner),
// which pages get it posted, and which printer replies it holds (device
// address, serial ID, read failure). It touches no widget: the dialog applies
// the result. One instance lives in the main dialog; UI thread only.
#include <cstdint>

#include "replies/FrameCollector.h"
#include "replies/PageNotifyFlags.h"
#include "replies/ReceiveResult.h"

class CCommQueue;

class CReceiveParser {
 public:
  static constexpr int kBufferSize = 1024;
  // Longest device-address or serial-ID text taken from a reply, in bytes.
  static constexpr int kReplyTextMax = 12;
  static constexpr int kDumpBytesPerLine = 16;

  // How the dump and the list line show each byte: " %02X" or " %c".
  enum class Display { Hex, Character };

  // Takes everything `queue` holds now as one batch (bytes arriving meanwhile
  // stay queued for the next call). The receive buffer is zeroed first and
  // then holds the batch, or, when frames are asked for and the batch
  // completes one, the last completed frame. Each page post carries its own
  // copy of its bytes: the batch as received, or one completed frame. With usbReading the
  // batch length is added to the USB running total, which becomes the count;
  // a read-failure batch restarts that total. An empty queue gives status -1
  // and, beyond the zeroed buffer, changes nothing.
  ReceiveResult Parse(CCommQueue& queue, Display display, const PageNotifyFlags& flags, bool usbReading);
  // Back to the start state: no USB total, no partial frame, empty buffers.
  void Reset();
  // Drops a card frame half collected; the rest of the state stays.
  void ResetFrames() { m_frames.Clear(); }

  const uint8_t* RecvBuf() const { return m_RecvBuf; }
  int32_t UsbTotal() const { return m_nUsbTotal; }
  const FrameCollector& Frames() const { return m_frames; }

 private:
  QString FormatBytes(int length, Display display, bool lineBreaks) const;
  static void DescribeLastByte(uint8_t byte, ReceiveResult& result);
  void Notify(int length, const PageNotifyFlags& flags, ReceiveResult& result);
  void CollectFrames(int length, ReceiveResult& result);
  void CheckReply(ReceiveResult& result) const;

  // The current batch, zero-filled past its length (so reply texts end in a NUL).
  uint8_t m_RecvBuf[kBufferSize] = {};
  // The batch as received, before any frame replaces it in m_RecvBuf; frame
  // collection and the serial-ID reply read from here.
  uint8_t m_RecvCopy[kBufferSize] = {};
  // Bytes received over USB since the start or the last read-failure batch.
  int32_t m_nUsbTotal = 0;
  // The smart-card frame being collected across batches.
  FrameCollector m_frames;
};
