// libFuzzer target for the receive parser with its card-frame collector. The input is a run of
// batches, each queued and parsed as the dialog does when a link has delivered it, with every page
// asking (pages 2, 3 and 7 for batches, page 3 for card frames) and the USB count on or off.
// Besides sanitizer reports it traps when
//   - a batch is not taken whole from the queue, or not posted as received to each page, in page
//     order, with the frames it completes between page 3's batch and page 7's;
//   - the frames or the count of dropped frames differ from a plain model of the collector (a
//     frame ends at its fourth C0; one that would grow past the capacity is dropped whole and the
//     byte that did not fit starts the next);
//   - the receive buffer holds anything but the last completed frame, or else the batch, then zeros;
//   - the status, the count, the hex dump, the list line or the last byte's text is wrong;
//   - a device address or serial ID taken from a reply does not convert back to the reply's bytes
//     (the serial ID is read from the batch even when a card frame holds the reply's start).

#include <fuzzer/FuzzedDataProvider.h>

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "link/CommQueue.h"
#include "platform/TextCodec.h"
#include "replies/ReceiveParser.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Display = CReceiveParser::Display;

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

// The collector's rule written plainly, to compare the real one with.
class FrameModel {
 public:
  std::vector<Bytes> Add(const Bytes& batch) {
    std::vector<Bytes> frames;
    for (uint8_t byte : batch) {
      if (m_pending.size() == FrameCollector::kCapacity) {
        ++m_dropped;
        Clear();
      }
      m_pending.push_back(byte);
      if (byte == FrameCollector::kDelimiter && ++m_delimiters == FrameCollector::kDelimitersPerFrame) {
        frames.push_back(m_pending);
        Clear();
      }
    }
    return frames;
  }
  void Clear() {
    m_pending.clear();
    m_delimiters = 0;
  }
  int Dropped() const { return m_dropped; }

 private:
  Bytes m_pending;
  int m_delimiters = 0;
  int m_dropped = 0;
};

bool StartsWith(const uint8_t* buffer, std::initializer_list<uint8_t> prefix) {
  return std::equal(prefix.begin(), prefix.end(), buffer);
}

// The reply text at offset as the printer sent it: up to its NUL, at most the longest reply text.
QByteArray ReplyBytes(const uint8_t* buffer, int offset) {
  const char* text = reinterpret_cast<const char*>(buffer + offset);
  return QByteArray(text, static_cast<qsizetype>(strnlen(text, CReceiveParser::kReplyTextMax)));
}

// The receive buffer holds `expected` and then only zeros.
void RequireBuffer(const uint8_t* buffer, const Bytes& expected) {
  Require(std::equal(expected.begin(), expected.end(), buffer));
  Require(
      std::all_of(buffer + expected.size(), buffer + CReceiveParser::kBufferSize, [](uint8_t b) { return b == 0; }));
}

void RequirePosts(const ReceiveResult& result, const Bytes& batch, const std::vector<Bytes>& frames) {
  std::vector<PagePost> expected = {{2, WM_PAGE2_DATA, batch}, {3, WM_PAGE3_DATA, batch}};
  for (const Bytes& frame : frames) expected.push_back({3, WM_PAGE3_DATA, frame});
  expected.push_back({7, WM_PAGE7_DATA, batch});
  Require(result.posts == expected);
}

void RequireTexts(const ReceiveResult& result, const Bytes& batch, Display display) {
  const int length = static_cast<int>(batch.size());
  const int dumped = result.recvCount == 1 ? 1 : length;
  const int prefix = QString::asprintf("Rev %2d : ", length).size();
  if (display == Display::Hex) {
    Require(result.dump.size() == 3 * dumped + 2 * (dumped / CReceiveParser::kDumpBytesPerLine) + 2);
    Require(result.line.size() == prefix + 3 * length);
  }
  Require(result.dump.endsWith(QStringLiteral("\r\n")));
  Require(result.hex == QString::asprintf("0x%x", batch.back()));
  Require(result.binary.size() == 9);
}

void RequireReplies(const ReceiveResult& result, const uint8_t* buffer, const Bytes& batch) {
  if (result.bda) {
    const int offset = StartsWith(buffer, {0x02, 0x1B, 0x7E, 0x33}) ? 4 : 5;
    Require(offset == 4 || StartsWith(buffer, {0x11, 0x02, 0x1B, 0x7E, 0x33}));
    Require(TextCodec::FromUnicode(*result.bda) == ReplyBytes(buffer, offset));
  }
  if (result.serialId) {
    // Recognised in the receive buffer (which may hold a card frame), read from the batch.
    Require(StartsWith(buffer, {0x1B, 0x04, 0x02}));
    Bytes padded = batch;
    padded.resize(CReceiveParser::kBufferSize, 0);
    Require(TextCodec::FromUnicode(*result.serialId) == ReplyBytes(padded.data(), 3));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const PageNotifyFlags everyPage = {1, 1, 1, 1};
  CCommQueue queue;
  CReceiveParser parser;
  FrameModel model;
  int32_t usbTotal = 0;

  while (input.remaining_bytes() > 0) {
    const uint8_t control = input.ConsumeIntegral<uint8_t>();
    const Display display = (control & 1) ? Display::Character : Display::Hex;
    const bool usb = (control & 2) != 0;
    if ((control & 0xF0) == 0xF0) {  // the dialog's start, or a page dropping a half frame
      if (control & 4) {
        parser.Reset();
        usbTotal = 0;
      } else {
        parser.ResetFrames();
      }
      model.Clear();
    }
    const Bytes batch = input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<size_t>(0, CCommQueue::kCapacity));
    Require(queue.PutEach(batch.data(), static_cast<int>(batch.size())) == static_cast<int>(batch.size()));

    const ReceiveResult result = parser.Parse(queue, display, everyPage, usb);
    Require(queue.GetCount() == 0);
    int32_t count = static_cast<int32_t>(batch.size());
    if (usb) count = usbTotal += count;
    Require(result.recvCount == count);
    if (batch.empty()) {
      Require(result.status == -1 && result.posts.empty() && !result.bda && !result.serialId);
      RequireBuffer(parser.RecvBuf(), {});
      continue;
    }
    Require(result.status == 1);
    if (batch.size() >= 5 && StartsWith(batch.data(), {0x1B, 0x4D, 0x31, 0x0D, 0x0A})) usbTotal = 0;
    Require(parser.UsbTotal() == usbTotal);

    const std::vector<Bytes> frames = model.Add(batch);
    Require(parser.Frames().DroppedFrames() == model.Dropped());
    RequirePosts(result, batch, frames);
    RequireBuffer(parser.RecvBuf(), frames.empty() ? batch : frames.back());
    RequireTexts(result, batch, display);
    RequireReplies(result, parser.RecvBuf(), batch);
  }
  return 0;
}
