// Replies of the stand-in printer over its real links: a TCP connection on 127.0.0.1 and a
// pseudo-terminal. Every reply shape the program relies on, with default and configured
// values, and the switches that delay, cancel or suppress replies.

#include <gtest/gtest.h>

#include <functional>

#include "TestBytes.h"
#include "TestPeer.h"
#include "vp/VirtualPrinter.h"

namespace vptest {
using namespace testbytes;
namespace {

using namespace std::chrono_literals;
using vp::PrinterConfig;

// Upper bound for every wait on a reply or on received bytes; a passing test returns as soon as
// the bytes arrive.
constexpr std::chrono::milliseconds kReplyTimeout = 5000ms;
// Used as an end marker: it is answered by the single byte config.status, 00 by default, so it
// closes every expected reply.
const Bytes kStatusRequest = B({0x1B, 0x76});

enum class Link { kTcp, kPty };

// configure edits a default PrinterConfig before the printer is built, request is written as is,
// and reply must be exactly the bytes sent back; an empty reply means the request is answered with
// nothing.
struct ReplyCase {
  const char* name;
  std::function<void(PrinterConfig&)> configure;
  Bytes request;
  Bytes reply;
};

const ReplyCase kReplies[] = {
    {"StatusDefault", [](PrinterConfig&) {}, B({0x1B, 0x76}), B({0x00})},
    {"StatusConfigured", [](PrinterConfig& c) { c.status = 0x34; }, B({0x1B, 0x76}), B({0x34})},
    {"RealTimeStatusOfAReadyPrinter", [](PrinterConfig&) {}, B({0x10, 0x04, 0x01, 0x10, 0x04, 0x04}), B({0x12, 0x12})},
    {"PaperSensorStatusOfAReadyPrinter", [](PrinterConfig&) {}, B({0x1D, 0x72, 0x31}), B({0x00})},
    {"DeviceAddress", [](PrinterConfig& c) { c.device_address = "00AABBCCDDEE"; }, B({0x1B, 0x7E, 0x33}),
     Cat({B({0x02, 0x1B, 0x7E, 0x33}), Ascii("00AABBCCDDEE"), B({0x00})})},
    {"SerialId", [](PrinterConfig& c) { c.serial_id = "SN12345678"; }, B({0x1B, 0x04, 0x02}),
     Cat({B({0x1B, 0x04, 0x02}), Ascii("SN12345678"), B({0x00})})},
    {"ChannelDefaultIsInsideEveryOkRange", [](PrinterConfig&) {}, B({0x1B, 0x00, 0x3F, 0x32}), B({0x00, 0x66})},
    {"ChannelConfigured", [](PrinterConfig& c) { c.channel_readings[4] = 870; }, B({0x1B, 0x00, 0x3F, 0x34}),
     B({0x03, 0x66})},
    {"TrackData", [](PrinterConfig& c) { c.track_data['D'] = ";123=45?"; }, B({0x1B, 0x4D, 0x44}),
     Cat({B({0x02, 0x44}), Ascii(";123=45?")})},
    {"TrackReadFailure", [](PrinterConfig& c) { c.msr_failure = true; }, B({0x1B, 0x4D, 0x46}),
     B({0x1B, 0x4D, 0x31, 0x0D, 0x0A})},
    {"CardSlotCheck", [](PrinterConfig&) {}, B({0xC0, 0x33, 0x65, 0x00, 0xA0, 0x24, 0xC0, 0xC0, 0xAA, 0xC0}),
     B({0xC0, 0xAA, 0xC0, 0xC0, 0xCC, 0x81, 0x00, 0x01, 0x47, 0x51, 0xC0})},
    // The reply's check value C053 travels SLIP-escaped, so the frame keeps exactly four C0.
    {"CardActivation", [](PrinterConfig&) {},
     B({0xC0, 0x33, 0x62, 0x00, 0x01, 0x03, 0xD2, 0xA5, 0xC0, 0xC0, 0xAA, 0xC0}),
     B({0xC0, 0xAA, 0xC0, 0xC0, 0xCC, 0x90, 0x00, 0xDB, 0xDC, 0x53, 0xC0})},
    {"CardSlotCheckNoCard", [](PrinterConfig& c) { c.card = vp::CardMode::kNoCard; },
     B({0xC0, 0x33, 0x65, 0x00, 0xA0, 0x24, 0xC0, 0xC0, 0xAA, 0xC0}),
     B({0xC0, 0xAA, 0xC0, 0xC0, 0xCC, 0x81, 0x00, 0x00, 0x87, 0x90, 0xC0})},
    {"CardActivationNoCard", [](PrinterConfig& c) { c.card = vp::CardMode::kNoCard; },
     B({0xC0, 0x33, 0x62, 0x01, 0x01, 0x03, 0x12, 0xF4, 0xC0, 0xC0, 0xAA, 0xC0}),
     B({0xC0, 0xAA, 0xC0, 0xC0, 0xEE, 0x6A, 0x82, 0x0B, 0x31, 0xC0})},
    {"CardBadFrame", [](PrinterConfig& c) { c.card = vp::CardMode::kBadFrame; },
     B({0xC0, 0x33, 0x65, 0x00, 0xA0, 0x24, 0xC0, 0xC0, 0xAA, 0xC0}),
     B({0xC0, 0x55, 0xC0, 0xC0, 0xCC, 0x81, 0x00, 0x01, 0x12, 0x04, 0xC0})},
    {"CardCommandWithWrongCrc", [](PrinterConfig&) {}, B({0xC0, 0x33, 0x65, 0x00, 0xA0, 0x25, 0xC0, 0xC0, 0xAA, 0xC0}),
     B({0xC0, 0xAA, 0xC0, 0xC0, 0xEE, 0x67, 0x00, 0xFA, 0xB5, 0xC0})},
    // The poll alone answers nothing: the next bytes are the status byte.
    {"PollWithoutCommand", [](PrinterConfig&) {}, B({0xC0, 0xAA, 0xC0}), {}},
};

// Makes gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

class ReplyTest : public testing::TestWithParam<std::tuple<Link, ReplyCase>> {};

// For TCP the value ListenTcp returns when given 0 is the port connected to; for the pty the path
// OpenPty returns is opened.
TestPeer Connect(vp::VirtualPrinter& printer, Link link) {
  return link == Link::kTcp ? TestPeer::ConnectTcp(printer.ListenTcp(0)) : TestPeer::OpenSerial(printer.OpenPty());
}

TEST_P(ReplyTest, AnswersWithTheExpectedBytesAndNothingMore) {
  const auto& [link, c] = GetParam();
  PrinterConfig config;
  c.configure(config);
  vp::VirtualPrinter printer(config);
  TestPeer peer = Connect(printer, link);
  ASSERT_TRUE(peer.Ok());
  // The status request after the case proves no stray bytes came with the reply.
  ASSERT_TRUE(peer.Write(Cat({c.request, kStatusRequest})));
  // Example: StatusConfigured sets status 34, so 1B 76 1B 76 must be answered by 34 34;
  // PollWithoutCommand has an empty reply, so only the status byte 00 is expected.
  const Bytes expected = Cat({c.reply, B({config.status})});
  // Read stops at expected.size() bytes, so an extra byte in the reply shows up in place of the
  // status byte.
  EXPECT_EQ(peer.Read(expected.size(), kReplyTimeout), expected);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ReplyTest,
                         testing::Combine(testing::Values(Link::kTcp, Link::kPty), testing::ValuesIn(kReplies)),
                         [](const testing::TestParamInfo<std::tuple<Link, ReplyCase>>& param_info) {
                           return std::string(std::get<0>(param_info.param) == Link::kTcp ? "Tcp_" : "Pty_") +
                                  std::get<1>(param_info.param).name;
                         });

class ReplySwitchTest : public testing::TestWithParam<Link> {};

TEST_P(ReplySwitchTest, SilentAnswersNothingUntilSwitchedBack) {
  PrinterConfig config;
  config.silent = true;
  vp::VirtualPrinter printer(config);
  TestPeer peer = Connect(printer, GetParam());
  ASSERT_TRUE(peer.Write(Cat({kStatusRequest, B({0x1B, 0x7E, 0x33})})));
  // Five bytes are the two requests above (2 + 3); waiting for them ensures the printer has seen
  // both before the silence is checked.
  ASSERT_TRUE(printer.WaitForBytes(5, kReplyTimeout));
  EXPECT_TRUE(peer.ReadFor(200ms).empty());
  config.silent = false;
  // SetConfig changes the running printer, so the same connection must now get the default status
  // 00.
  printer.SetConfig(config);
  ASSERT_TRUE(peer.Write(kStatusRequest));
  EXPECT_EQ(peer.Read(1, kReplyTimeout), B({0x00}));
}

TEST_P(ReplySwitchTest, DelayedReplyComesAfterItsDelay) {
  PrinterConfig config;
  config.reply_delay = 500ms;
  vp::VirtualPrinter printer(config);
  TestPeer peer = Connect(printer, GetParam());
  ASSERT_TRUE(peer.Write(kStatusRequest));
  // Two received bytes mean the request is in; the 100 ms read below falls inside the 500 ms delay
  // and must come back empty.
  ASSERT_TRUE(printer.WaitForBytes(2, kReplyTimeout));
  EXPECT_TRUE(peer.Read(1, 100ms).empty());
  EXPECT_EQ(peer.Read(1, kReplyTimeout), B({0x00}));
}

TEST_P(ReplySwitchTest, CancelWithdrawsAPendingTrackReply) {
  // Both cancel forms, the single byte 04 and the three bytes 1B 4D 58, are checked, each on a
  // fresh printer and connection.
  for (const Bytes& cancel : {B({0x04}), B({0x1B, 0x4D, 0x58})}) {
    PrinterConfig config;
    // The delay keeps the track reply pending while the cancel arrives in the same write.
    config.reply_delay = 200ms;
    // A status other than the default makes the one byte read recognisable as the status reply.
    config.status = 0x5A;
    vp::VirtualPrinter printer(config);
    TestPeer peer = Connect(printer, GetParam());
    // Replies keep their order, so an uncancelled track reply would come before the status.
    ASSERT_TRUE(peer.Write(Cat({B({0x1B, 0x4D, 0x43}), cancel, kStatusRequest})));
    EXPECT_EQ(peer.Read(1, kReplyTimeout), B({0x5A}));
    // Nothing after the status either, so the cancelled reply is not merely late.
    EXPECT_TRUE(peer.ReadFor(100ms).empty());
  }
}

TEST_P(ReplySwitchTest, RequestSplitAcrossReadsIsAnswered) {
  vp::VirtualPrinter printer;
  TestPeer peer = Connect(printer, GetParam());
  ASSERT_TRUE(peer.Write(B({0x1B, 0x00})));
  // Each wait on the received count makes the request reach the printer in three pieces, 1B 00,
  // then 3F, then 37.
  ASSERT_TRUE(printer.WaitForBytes(2, kReplyTimeout));
  ASSERT_TRUE(peer.Write(B({0x3F})));
  ASSERT_TRUE(printer.WaitForBytes(3, kReplyTimeout));
  ASSERT_TRUE(peer.Write(B({0x37})));
  EXPECT_EQ(peer.Read(2, kReplyTimeout), B({0x00, 0x6B}));
}

TEST_P(ReplySwitchTest, RecordsAndDecodesWhatArrives) {
  vp::VirtualPrinter printer;
  TestPeer peer = Connect(printer, GetParam());
  const Bytes stream = Cat({B({0x1B, 0x40}), Ascii("AB\r\n"), B({0x1D, 0x56, 0x01}), Ascii("tail")});
  ASSERT_TRUE(peer.Write(stream));
  ASSERT_TRUE(printer.WaitForBytes(stream.size(), kReplyTimeout));
  // A failed 20 ms wait for one more byte shows the printer recorded exactly the stream and
  // nothing extra.
  EXPECT_FALSE(printer.WaitForBytes(stream.size() + 1, 20ms));
  EXPECT_EQ(printer.Received(), stream);
  std::vector<std::string> mnemonics;
  for (const vp::Token& t : printer.Tokens()) mnemonics.push_back(t.mnemonic);
  // No separate token appears for CR LF, and the trailing tail with no line end still becomes a
  // text token.
  EXPECT_EQ(mnemonics, (std::vector<std::string>{"ESC @", "text", "GS V 1", "text"}));
}

// The Korean font chart as the font page sends it (ESC @, ESC t 255, leads B0 .. FD with
// trails A1 .. FE, LF LF after each lead), arriving in pieces: not one unknown or bad byte.
TEST_P(ReplySwitchTest, KoreanFontChartDecodesWithNoUnknownByte) {
  // Header of five bytes, then 78 leads B0 .. FD, each with 94 trails A1 .. FE and two LF: 190
  // bytes a lead, 14825 bytes in all.
  Bytes chart = B({0x1B, 0x40, 0x1B, 0x74, 0xFF});
  for (int lead = 0xB0; lead <= 0xFD; ++lead) {
    for (int trail = 0xA1; trail <= 0xFE; ++trail) chart = Cat({chart, B({lead, trail})});
    chart = Cat({chart, B({0x0A, 0x0A})});
  }
  vp::VirtualPrinter printer;
  TestPeer peer = Connect(printer, GetParam());
  // 97-byte pieces give 153 writes, the last of 81 bytes; pairs start at odd offsets, so pieces
  // starting at an even offset inside a row begin with a trail byte.
  for (std::size_t at = 0; at < chart.size(); at += 97) {
    ASSERT_TRUE(peer.Write(Bytes(chart.begin() + at, chart.begin() + std::min(at + 97, chart.size()))));
  }
  ASSERT_TRUE(printer.WaitForBytes(chart.size(), kReplyTimeout));
  std::size_t text_bytes = 0;
  for (const vp::Token& t : printer.Tokens()) {
    EXPECT_NE(t.kind, vp::TokenKind::kUnknown) << vp::FormatTokenLine(t);
    EXPECT_TRUE(t.ok) << vp::FormatTokenLine(t);
    if (t.kind == vp::TokenKind::kText) text_bytes += t.raw.size();
  }
  // Every byte after the five header bytes, the LF bytes included, must be counted as text.
  EXPECT_EQ(text_bytes, chart.size() - 5);
}

TEST_P(ReplySwitchTest, SendReachesThePeer) {
  vp::VirtualPrinter printer;
  TestPeer peer = Connect(printer, GetParam());
  ASSERT_TRUE(peer.Write(kStatusRequest));  // the TCP connection is accepted by now
  ASSERT_EQ(peer.Read(1, kReplyTimeout), B({0x00}));
  // The status reply has already been read, so the five bytes read next can only be what Send
  // pushed unasked.
  printer.Send(B({0x11, 0x02, 0x1B, 0x7E, 0x33}));
  EXPECT_EQ(peer.Read(5, kReplyTimeout), B({0x11, 0x02, 0x1B, 0x7E, 0x33}));
}

INSTANTIATE_TEST_SUITE_P(Links, ReplySwitchTest, testing::Values(Link::kTcp, Link::kPty),
                         [](const testing::TestParamInfo<Link>& param_info) {
                           return param_info.param == Link::kTcp ? "Tcp" : "Pty";
                         });

}  // namespace
}  // namespace vptest
