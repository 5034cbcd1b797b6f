/*
 * Parse takes one batch from the link queue into m_RecvBuf and keeps a snapshot in m_RecvCopy,
 * then works in a fixed order. First it builds the dump, list line and last-byte texts from the
 * batch. Next comes Notify, whose frame collection may overwrite m_RecvBuf with a completed frame.
 * Last is CheckReply, which therefore matches that frame when one completed. Everything goes into
 * the returned ReceiveResult.
 */
#include "replies/ReceiveParser.h"

#include <algorithm>
#include <iterator>
#include <cstdio>
#include <cstring>
#include <vector>

#include "link/CommQueue.h"
#include "platform/TextCodec.h"
#include "platform/Trace.h"
#include "replies/ReplyTexts.h"

namespace {

// ESC "M" "1" CR LF: the magnetic-stripe reader could not read the card.
const std::vector<uint8_t> kReadFailure = {0x1B, 0x4D, 0x31, 0x0D, 0x0A};

// The replies recognised by their first bytes; the first matching row wins.
enum class Reply { Bda, TrackData, BdaFailure, SerialId };
struct ReplyRule {
  std::vector<uint8_t> prefix;
  Reply reply;
  int textOffset;  // where the reply's text starts (Bda, SerialId)
};
// Order matters: 02 1B 7E 33 is a Bda reply, 02 43..47 is track data, and 02 followed by anything
// else falls to the {0x02} failure row. Example: 11 02 1B 7E 33 'X' matches the eighth row, and
// its text starts at offset 5.
const ReplyRule kReplyRules[] = {
    {{0x02, 0x1B, 0x7E, 0x33}, Reply::Bda, 4},        // STX ESC "~" "3" address
    {{0x02, 0x43}, Reply::TrackData, 0},              // STX "C".."G": a track read
    {{0x02, 0x44}, Reply::TrackData, 0},
    {{0x02, 0x45}, Reply::TrackData, 0},
    {{0x02, 0x46}, Reply::TrackData, 0},
    {{0x02, 0x47}, Reply::TrackData, 0},
    {{0x02}, Reply::BdaFailure, 0},
    {{0x11, 0x02, 0x1B, 0x7E, 0x33}, Reply::Bda, 5},  // the same after an XON
    {{0x11}, Reply::BdaFailure, 0},
    {{0x1B, 0x04, 0x02}, Reply::SerialId, 3},          // ESC EOT STX id
};

// Reads prefix.size() bytes from buffer. Both receive buffers are 1024 bytes and zero past their
// content, so a batch shorter than a prefix simply fails to match.
bool StartsWith(const uint8_t* buffer, const std::vector<uint8_t>& prefix) {
  return std::equal(prefix.begin(), prefix.end(), buffer);
}

// The NUL-terminated text at offset, cut to the longest reply text.
QString ReplyText(const uint8_t* buffer, int offset) {
  const char* text = reinterpret_cast<const char*>(buffer + offset);
  // Stops at the first NUL or after kReplyTextMax bytes: a 20-character address yields its first
  // 12.
  const size_t length = strnlen(text, CReceiveParser::kReplyTextMax);
  return TextCodec::ToUnicode(QByteArray(text, static_cast<qsizetype>(length)));
}

// Text the program formatted in its ANSI code page (CP949); plain ASCII, which
// every hex dump is, needs no conversion.
QString AnsiText(const QByteArray& bytes) {
  // One byte with bit 7 set sends the whole text through TextCodec; otherwise Latin-1 maps each
  // byte to the same code point.
  const bool ascii = std::none_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; });
  return ascii ? QString::fromLatin1(bytes) : TextCodec::ToUnicode(bytes);
}

}  // namespace

ReceiveResult CReceiveParser::Parse(CCommQueue& queue, Display display, const PageNotifyFlags& flags,
                                    bool usbReading) {
  Trace("OnCommunication\n");
  ReceiveResult result;
  std::fill(std::begin(m_RecvBuf), std::end(m_RecvBuf), 0);
  // One short of the buffer, so at least the last byte stays zero; queued bytes beyond 1023 are
  // not taken by this call.
  const int length = std::min(queue.GetCount(), kBufferSize - 1);
  result.recvCount = length;
  // recvCount then reports the running total rather than this batch: batches of 10 and 6 bytes
  // show 10, then 16.
  if (usbReading) {
    m_nUsbTotal += length;
    Trace("size:%d usblen:%d\n", length, m_nUsbTotal);
    result.recvCount = m_nUsbTotal;
  }
  if (length <= 0) return result;

  result.status = 1;
  for (int i = 0; i < length; ++i) queue.GetByte(m_RecvBuf[i]);
  // The total restarts only after this batch was counted into recvCount, so the next batch counts
  // from zero.
  if (StartsWith(m_RecvBuf, kReadFailure)) {
    result.msg = ReplyTexts::MsrFailureBanner();
    m_nUsbTotal = 0;
  } else {
    result.msg = ReplyTexts::DataBanner();
  }
  // The snapshot must precede Notify, because frame collection may overwrite m_RecvBuf while
  // posts, frame input and the serial-ID text need the batch as received.
  std::memcpy(m_RecvCopy, m_RecvBuf, sizeof m_RecvBuf);

  // A count of one (possible only as a one-byte batch) shows that byte alone.
  result.dump = FormatBytes(result.recvCount == 1 ? 1 : length, display, true) + QStringLiteral("\r\n");
  // Hex example: batch 02 43 41 gives "Rev  3 :  02 43 41".
  result.line = QString::asprintf("Rev %2d : ", length) + FormatBytes(length, display, false);
  DescribeLastByte(m_RecvBuf[length - 1], result);
  Notify(length, flags, result);
  // Runs last so it sees the last completed frame if one completed, otherwise the batch; with no
  // rule matched, msg keeps Parse's banner.
  CheckReply(result);
  return result;
}

// The collector's dropped-frame count survives, since Clear leaves it alone.
void CReceiveParser::Reset() {
  std::fill(std::begin(m_RecvBuf), std::end(m_RecvBuf), 0);
  std::fill(std::begin(m_RecvCopy), std::end(m_RecvCopy), 0);
  m_nUsbTotal = 0;
  m_frames.Clear();
}

QString CReceiveParser::FormatBytes(int length, Display display, bool lineBreaks) const {
  QByteArray text;
  text.reserve(length * 4);
  for (int i = 0; i < length; ++i) {
    const uint8_t byte = m_RecvBuf[i];
    text.append(' ');
    if (display == Display::Hex) {
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02X", byte);
      text.append(hex, 2);
    } else {
      text.append(static_cast<char>(byte));
    }
    // CR LF follows every 16th byte: a 32-byte batch gets one after bytes 16 and 32, and Parse
    // appends another.
    if (lineBreaks && (i + 1) % kDumpBytesPerLine == 0) text.append("\r\n");
  }
  return AnsiText(text);
}

void CReceiveParser::DescribeLastByte(uint8_t byte, ReceiveResult& result) {
  QString bits;
  // High bit first with a space between nibbles: 0x0A gives "0000 1010" and "0xa" (lowercase,
  // unpadded).
  for (int bit = 7; bit >= 0; --bit) {
    bits += QLatin1Char((byte >> bit) & 1 ? '1' : '0');
    if (bit == 4) bits += QLatin1Char(' ');
  }
  result.binary = bits;
  result.hex = QString::asprintf("0x%x", byte);
}

void CReceiveParser::Notify(int length, const PageNotifyFlags& flags, ReceiveResult& result) {
  const auto batch = [&](int32_t flag, int page, unsigned message, const char* trace) {
    if (flag != 1) return;
    Trace("%s", trace);
    result.posts.push_back({page, message, ByteBlock(m_RecvCopy, m_RecvCopy + length)});
  };
  batch(flags.m_bSendPage2Msg, 2, WM_PAGE2_DATA, "send page2 msg\n");
  batch(flags.m_bSendPage3Msg, 3, WM_PAGE3_DATA, "send page3 msg\n");
  // Frame posts for page 3 come after page 3's batch post and before page 7's.
  if (flags.m_bPage3FrameMsg == 1) CollectFrames(length, result);
  batch(flags.m_bSendPage7Msg, 7, WM_PAGE7_DATA, "send page7 msg\n");
}

void CReceiveParser::CollectFrames(int length, ReceiveResult& result) {
  for (int i = 0; i < length; ++i) {
    if (!m_frames.Add(m_RecvCopy[i])) continue;
    const int frameLength = m_frames.Length();
    // Zeroed and refilled per completed frame, so afterwards it holds the last one; frames are at
    // most 300 bytes.
    std::fill(std::begin(m_RecvBuf), std::end(m_RecvBuf), 0);
    Trace("+++++++++++++++++++ IN : %d \n", frameLength - 1);
    std::memcpy(m_RecvBuf, m_frames.Frame(), static_cast<size_t>(frameLength));
    result.posts.push_back({3, WM_PAGE3_DATA, ByteBlock(m_frames.Frame(), m_frames.Frame() + frameLength)});
  }
}

void CReceiveParser::CheckReply(ReceiveResult& result) const {
  for (const ReplyRule& rule : kReplyRules) {
    if (!StartsWith(m_RecvBuf, rule.prefix)) continue;
    switch (rule.reply) {
      case Reply::Bda:
        result.msg = ReplyTexts::BdaSuccess();
        result.bda = ReplyText(m_RecvBuf, rule.textOffset);
        break;
      case Reply::TrackData: result.msg = ReplyTexts::DataBanner(); break;
      case Reply::BdaFailure: result.msg = ReplyTexts::BdaFailure(); break;
      // The serial ID is read from the batch as received.
      case Reply::SerialId: result.serialId = ReplyText(m_RecvCopy, rule.textOffset); break;
    }
    return;
  }
}
