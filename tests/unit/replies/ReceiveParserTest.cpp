// The receive parser on its own: each row feeds its batches through a queue
// and checks what the parser makes of the last one.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "link/CommQueue.h"
#include "replies/ReceiveParser.h"
#include "replies/ReplyTexts.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Display = CReceiveParser::Display;

// Helpers for building batches: Text takes a C string's bytes without its terminator, Run repeats
// one byte, Join concatenates, and Counting gives 0, 1, 2 and on, wrapping past 255 through the
// uint8_t cast.
Bytes Text(const char* text) { return Bytes(text, text + strlen(text)); }
Bytes Run(int count, uint8_t byte) { return Bytes(static_cast<size_t>(count), byte); }
Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}
Bytes Counting(int count) {
  Bytes bytes;
  for (int i = 0; i < count; ++i) bytes.push_back(static_cast<uint8_t>(i));
  return bytes;
}

// The comparable part of a page post: its page, its message and how many bytes it carries; the
// bytes themselves are checked in EachPostCarriesItsOwnBytes.
struct Post {
  int page;
  unsigned message;
  WPARAM length;
  bool operator==(const Post&) const = default;
};

// Lets gtest print a mismatched post list readably, with the message in hex.
void PrintTo(const Post& post, std::ostream* os) {
  *os << "{page " << post.page << ", 0x" << std::hex << post.message << std::dec << ", " << post.length << "}";
}

// Argument order follows PageNotifyFlags: page 2, page 3, frames, page 7; FlagOtherThanOneIsOff
// shows that only the value 1 switches a post on.
PageNotifyFlags Flags(int page2, int page3, int frames, int page7) { return {page2, page3, frames, page7}; }

// One table row. The optional fields are checked only when set, but posts, bda, serialId and
// droppedFrames are always compared, so leaving them at their defaults asserts that no post, BDA,
// serial ID or dropped frame came out; status defaults to the 1 of a batch that held bytes.
struct ParserCase {
  const char* name;
  std::vector<Bytes> batches;  // parsed in turn; the checks apply to the last
  PageNotifyFlags flags = {};
  bool usb = false;
  Display display = Display::Hex;
  int status = 1;
  std::optional<int> recvCount = {};
  std::optional<QString> dump = {};
  std::optional<QString> line = {};
  std::optional<QString> binary = {};
  std::optional<QString> hex = {};
  std::optional<QString> msg = {};
  std::vector<Post> posts = {};
  std::optional<QString> bda = {};
  std::optional<QString> serialId = {};
  Bytes bufferStart = {};  // when set, the receive buffer holds exactly these, then zeros
  int droppedFrames = 0;
};

void PrintTo(const ParserCase& c, std::ostream* os) { *os << c.name; }

const QString kData = ReplyTexts::DataBanner();

// Worked rows: 20 counting bytes break the dump after the sixteenth byte and after the last, while
// exactly sixteen end with two breaks. A frame completes on its fourth C0, so C0 01 C0 then C0 02
// C0 posts one six-byte frame. Three C0, 296 fill bytes and a closing C0 make a 300-byte frame
// that still posts; one fill byte more drops it, and the overflowing byte starts the next frame.
// The USB total adds batches (3 + 2 = 5), counts the failure batch (2 + 5 = 7) and restarts after
// it.
const ParserCase kCases[] = {
    {.name = "HexBatch",
     .batches = {{0x41, 0x42, 0x43}},
     .recvCount = 3,
     .dump = " 41 42 43\r\n",
     .line = "Rev  3 :  41 42 43",
     .binary = "0100 0011",
     .hex = "0x43",
     .msg = kData,
     .bufferStart = {0x41, 0x42, 0x43}},
    {.name = "CharacterBatch",
     .batches = {{0x41, 0x42, 0x43}},
     .display = Display::Character,
     .dump = " A B C\r\n",
     .line = "Rev  3 :  A B C"},
    {.name = "OneByteLowerCaseHex", .batches = {{0x0A}}, .dump = " 0A\r\n", .binary = "0000 1010", .hex = "0xa"},
    {.name = "LineBreakAfterSixteenthAndLast",
     .batches = {Counting(20)},
     .dump = " 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F\r\n 10 11 12 13\r\n",
     .line = "Rev 20 :  00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11 12 13"},
    {.name = "SixteenBytesEndWithTwoLineBreaks",
     .batches = {Counting(16)},
     .dump = " 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F\r\n\r\n"},
    {.name = "ReadFailure", .batches = {{0x1B, 0x4D, 0x31, 0x0D, 0x0A}}, .msg = ReplyTexts::MsrFailureBanner()},
    {.name = "BdaReplyKeepsTwelve",
     .batches = {Join({{0x02, 0x1B, 0x7E, 0x33}, Text("0123456789ABCDE")})},
     .msg = ReplyTexts::BdaSuccess(),
     .bda = "0123456789AB"},
    {.name = "BdaReplyShorterTakenWhole",
     .batches = {Join({{0x02, 0x1B, 0x7E, 0x33}, Text("12AB")})},
     .msg = ReplyTexts::BdaSuccess(),
     .bda = "12AB"},
    {.name = "BdaReplyAfterXon",
     .batches = {Join({{0x11, 0x02, 0x1B, 0x7E, 0x33}, Text("00A0C1F2E3D4X")})},
     .msg = ReplyTexts::BdaSuccess(),
     .bda = "00A0C1F2E3D4"},
    {.name = "XonThenOther", .batches = {{0x11, 0x41}}, .msg = ReplyTexts::BdaFailure()},
    {.name = "TrackReplyFirst", .batches = {{0x02, 0x43, 0x31}}, .msg = kData},
    {.name = "TrackReplyLast", .batches = {{0x02, 0x47, 0x31}}, .msg = kData},
    {.name = "StxThenOther", .batches = {{0x02, 0x50, 0x31}}, .msg = ReplyTexts::BdaFailure()},
    {.name = "StxAlone", .batches = {{0x02}}, .msg = ReplyTexts::BdaFailure()},
    {.name = "StxEscOnly", .batches = {{0x02, 0x1B}}, .msg = ReplyTexts::BdaFailure()},
    {.name = "SerialIdReply",
     .batches = {Join({{0x1B, 0x04, 0x02}, Text("ZT123456")})},
     .msg = kData,
     .serialId = "ZT123456"},
    {.name = "SerialIdReplyKeepsTwelve",
     .batches = {Join({{0x1B, 0x04, 0x02}, Text("ZT1234567890123")})},
     .serialId = "ZT1234567890"},
    {.name = "EscEotAloneMatchesNothing", .batches = {{0x1B, 0x04}}, .msg = kData},
    {.name = "EmptyQueue", .batches = {{}}, .status = -1, .recvCount = 0, .dump = "", .line = "", .msg = ""},
    {.name = "PageTwoBeforePageSeven",
     .batches = {{0x41, 0x42, 0x43}},
     .flags = Flags(1, 0, 0, 1),
     .posts = {{2, WM_PAGE2_DATA, 3}, {7, WM_PAGE7_DATA, 3}}},
    {.name = "AllPostsInOrder",
     .batches = {{0xC0, 0xC0, 0xC0, 0xC0, 0x42}},
     .flags = Flags(1, 1, 1, 1),
     .posts = {{2, WM_PAGE2_DATA, 5}, {3, WM_PAGE3_DATA, 5}, {3, WM_PAGE3_DATA, 4}, {7, WM_PAGE7_DATA, 5}},
     .bufferStart = {0xC0, 0xC0, 0xC0, 0xC0}},
    {.name = "FlagOtherThanOneIsOff", .batches = {{0x41}}, .flags = Flags(2, -1, 0, 0), .posts = {}},
    {.name = "FrameFirstPartPostsNothing",
     .batches = {{0xC0, 0x01, 0xC0}},
     .flags = Flags(0, 0, 1, 0),
     .posts = {},
     .bufferStart = {0xC0, 0x01, 0xC0}},
    {.name = "FrameAcrossTwoBatches",
     .batches = {{0xC0, 0x01, 0xC0}, {0xC0, 0x02, 0xC0}},
     .flags = Flags(0, 0, 1, 0),
     .posts = {{3, WM_PAGE3_DATA, 6}},
     .bufferStart = {0xC0, 0x01, 0xC0, 0xC0, 0x02, 0xC0}},
    {.name = "TwoFramesInOneBatchShareTheBuffer",
     .batches = {{0xC0, 0x01, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0}},
     .flags = Flags(0, 0, 1, 0),
     .posts = {{3, WM_PAGE3_DATA, 5}, {3, WM_PAGE3_DATA, 4}},
     .bufferStart = {0xC0, 0xC0, 0xC0, 0xC0}},
    {.name = "FrameOfExactlyCapacityDelivered",
     .batches = {Join({Run(3, 0xC0), Run(296, 0x01)}), {0xC0}},
     .flags = Flags(0, 0, 1, 0),
     .posts = {{3, WM_PAGE3_DATA, 300}}},
    {.name = "FrameOverCapacityDroppedNextStartsAfresh",
     .batches = {Join({Run(3, 0xC0), Run(297, 0x01)}), {0xC0, 0x07, 0xC0, 0xC0, 0xC0}},
     .flags = Flags(0, 0, 1, 0),
     .posts = {{3, WM_PAGE3_DATA, 5}},
     .bufferStart = {0xC0, 0x07, 0xC0, 0xC0, 0xC0},
     .droppedFrames = 1},
    {.name = "LongNoiseNeverPosts",
     .batches = {Run(1000, 0x55), Run(1000, 0x55)},
     .flags = Flags(0, 0, 1, 0),
     .posts = {},
     .droppedFrames = 6},
    {.name = "UsbTotalRuns", .batches = {{0x41, 0x42, 0x43}, {0x44, 0x45}}, .usb = true, .recvCount = 5},
    {.name = "UsbTotalCountsTheFailureBatch",
     .batches = {{0x41, 0x42}, {0x1B, 0x4D, 0x31, 0x0D, 0x0A}},
     .usb = true,
     .recvCount = 7,
     .msg = ReplyTexts::MsrFailureBanner()},
    {.name = "UsbTotalRestartsAfterFailure",
     .batches = {{0x41, 0x42}, {0x1B, 0x4D, 0x31, 0x0D, 0x0A}, {0x44, 0x45}},
     .usb = true,
     .recvCount = 2,
     .line = "Rev  2 :  44 45"},
    {.name = "WithoutUsbCountIsTheBatch", .batches = {{0x41, 0x42}, {0x44, 0x45}}, .recvCount = 2},
};

class ReceiveParserTest : public ::testing::TestWithParam<ParserCase> {};

// Every batch goes through the same parser and queue, so state carried between Parse calls, such
// as the USB total or a half-collected frame, is what the multi-batch rows test; only the last
// result is kept.
TEST_P(ReceiveParserTest, LastBatch) {
  const ParserCase& c = GetParam();
  CReceiveParser parser;
  CCommQueue queue;
  ReceiveResult result;
  for (const Bytes& batch : c.batches) {
    for (uint8_t byte : batch) queue.PutByte(byte);
    result = parser.Parse(queue, c.display, c.flags, c.usb);
  }
  EXPECT_EQ(result.status, c.status);
  // Parse must drain the queue on every call, whatever it made of the bytes.
  EXPECT_EQ(queue.GetCount(), 0);
  if (c.recvCount) {
    EXPECT_EQ(result.recvCount, *c.recvCount);
  }
  if (c.dump) {
    EXPECT_EQ(result.dump, *c.dump);
  }
  if (c.line) {
    EXPECT_EQ(result.line, *c.line);
  }
  if (c.binary) {
    EXPECT_EQ(result.binary, *c.binary);
  }
  if (c.hex) {
    EXPECT_EQ(result.hex, *c.hex);
  }
  if (c.msg) {
    EXPECT_EQ(result.msg, *c.msg);
  }
  std::vector<Post> posts;
  for (const PagePost& post : result.posts) {
    // Posts are reduced to page, message and length so the whole list compares in one check; the
    // vector size converts into the WPARAM length field.
    posts.push_back({post.page, post.message, post.bytes.size()});
  }
  EXPECT_EQ(posts, c.posts);
  EXPECT_EQ(result.bda, c.bda);
  EXPECT_EQ(result.serialId, c.serialId);
  if (!c.bufferStart.empty()) {
    Bytes expected = c.bufferStart;
    // The receive buffer is fixed at kBufferSize, and every byte past the expected start must be
    // zero.
    expected.resize(CReceiveParser::kBufferSize, 0);
    EXPECT_EQ(Bytes(parser.RecvBuf(), parser.RecvBuf() + CReceiveParser::kBufferSize), expected);
  }
  EXPECT_EQ(parser.Frames().DroppedFrames(), c.droppedFrames);
  // Whatever was dropped, the collector never holds more than its capacity.
  EXPECT_LE(parser.Frames().Length(), FrameCollector::kCapacity);
}

// Row names become the test names, so each must be unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(Batches, ReceiveParserTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ParserCase>& row) { return row.param.name; });

// Every post carries its own bytes, taken when it is made: a batch post the
// batch as received (even after a frame took the receive buffer), each frame
// post its own frame, so two frames completed by one batch are two frames.
TEST(ReceiveParserPosts, EachPostCarriesItsOwnBytes) {
  const Bytes batch = {0xC0, 0x01, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0};
  CReceiveParser parser;
  CCommQueue queue;
  for (uint8_t byte : batch) queue.PutByte(byte);
  // Flags (1, 0, 1, 1) ask for the page 2 batch post, the frame posts and the page 7 batch post,
  // in that order, from one nine-byte batch that completes two frames.
  const ReceiveResult result = parser.Parse(queue, Display::Hex, Flags(1, 0, 1, 1), false);
  ASSERT_EQ(result.posts.size(), 4u);
  EXPECT_EQ(result.posts[0].bytes, batch);
  // The first frame ends on its fourth C0, at the fifth byte, and the second frame is the
  // remaining four bytes.
  EXPECT_EQ(result.posts[1].bytes, Bytes(batch.begin(), batch.begin() + 5));
  EXPECT_EQ(result.posts[2].bytes, Bytes(batch.begin() + 5, batch.end()));
  // The page 7 post still carries the whole batch, although the frames have taken the receive
  // buffer by then.
  EXPECT_EQ(result.posts[3].bytes, batch);
}

// An empty queue (a second notice for bytes already taken) leaves the USB
// total and a half-collected frame as they were.
TEST(ReceiveParserState, EmptyQueueKeepsTotalsAndFrame) {
  CReceiveParser parser;
  CCommQueue queue;
  for (uint8_t byte : {0xC0, 0x01}) queue.PutByte(byte);
  parser.Parse(queue, Display::Hex, Flags(0, 0, 1, 0), true);
  // The second Parse finds the queue empty, so status is -1; with usb set, the reported count is
  // the running total of 2, unchanged.
  const ReceiveResult empty = parser.Parse(queue, Display::Hex, Flags(0, 0, 1, 0), true);
  EXPECT_EQ(empty.status, -1);
  EXPECT_EQ(empty.recvCount, 2);
  EXPECT_EQ(parser.UsbTotal(), 2);
  // The half-collected frame keeps its two bytes and its one C0, so the next batch continues it.
  EXPECT_EQ(parser.Frames().Length(), 2);
  EXPECT_EQ(parser.Frames().Delimiters(), 1);
}

}  // namespace
