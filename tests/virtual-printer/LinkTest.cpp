// Connection handling of the stand-in printer's links: several TCP connections at once on
// 127.0.0.1, each with its own decoder, a limit and an idle timeout; a pty that notices the
// program closing it and survives its reopening; disconnects that the peer notices, and a
// stop that ends every thread.

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "TestBytes.h"
#include "TestPeer.h"
#include "vp/VirtualPrinter.h"

namespace vptest {
using namespace testbytes;
namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds kTimeout = 5000ms;
const Bytes kStatusRequest = B({0x1B, 0x76});

bool Answers(TestPeer& peer) { return peer.Write(kStatusRequest) && peer.Read(1, kTimeout) == B({0x00}); }

TEST(TcpLink, ServesTheNextConnectionAfterAClose) {
  vp::VirtualPrinter printer;
  const uint16_t port = printer.ListenTcp(0);
  ASSERT_NE(port, 0);
  for (int i = 0; i < 3; ++i) {
    TestPeer peer = TestPeer::ConnectTcp(port);
    ASSERT_TRUE(Answers(peer)) << "connection " << i;
  }
}

// The tokens of `link`, as "mnemonic" strings, once `count` of them have arrived.
std::vector<std::string> MnemonicsOf(const vp::VirtualPrinter& printer, const std::string& link, std::size_t count) {
  std::vector<std::string> out;
  for (int i = 0; i < 500 && out.size() < count; ++i) {
    out.clear();
    for (const vp::Token& t : printer.Tokens()) {
      if (t.link == link) out.push_back(t.mnemonic + (t.ok ? "" : " BAD"));
    }
    if (out.size() < count) std::this_thread::sleep_for(10ms);
  }
  return out;
}

// Each peer has its own decoder: an ESC M left open on one link is not completed by the
// bytes of another, and each gets its own replies at once.
struct InterleaveCase {
  const char* name;
  bool second_is_pty;
};

class Interleave : public testing::TestWithParam<InterleaveCase> {};

TEST_P(Interleave, TwoPeersKeepTheirCommandsAndRepliesApart) {
  vp::VirtualPrinter printer;
  const uint16_t port = printer.ListenTcp(0);
  TestPeer first = TestPeer::ConnectTcp(port);
  TestPeer second = GetParam().second_is_pty ? TestPeer::OpenSerial(printer.OpenPty()) : TestPeer::ConnectTcp(port);
  const std::string second_link = GetParam().second_is_pty ? "pty" : "tcp2";
  ASSERT_TRUE(first.Write(B({0x1B, 0x4D})));
  ASSERT_TRUE(printer.WaitForBytes(2, kTimeout));
  ASSERT_TRUE(second.Write(B({0x44, 0x0A, 0x1B, 0x76})));
  EXPECT_EQ(second.Read(1, kTimeout), B({0x00}));
  ASSERT_TRUE(first.Write(B({0x44})));
  EXPECT_EQ(first.Read(2, kTimeout), B({0x02, 0x44}));
  EXPECT_EQ(MnemonicsOf(printer, "tcp", 1), std::vector<std::string>({"ESC M D"}));
  EXPECT_EQ(MnemonicsOf(printer, second_link, 2), std::vector<std::string>({"text", "ESC v"}));
  EXPECT_TRUE(second.ReadFor(100ms).empty());  // the track reply went to the first peer only
}

INSTANTIATE_TEST_SUITE_P(Links, Interleave,
                         testing::Values(InterleaveCase{"TcpAndTcp", false}, InterleaveCase{"TcpAndPty", true}),
                         [](const testing::TestParamInfo<InterleaveCase>& i) { return i.param.name; });

TEST(TcpLink, ConnectionBeyondTheLimitIsClosedAtOnce) {
  vp::VirtualPrinter printer;
  const uint16_t port = printer.ListenTcp(0);
  std::vector<TestPeer> open;
  for (int i = 0; i < 8; ++i) {
    open.push_back(TestPeer::ConnectTcp(port));
    ASSERT_TRUE(Answers(open.back())) << "connection " << i;
  }
  TestPeer ninth = TestPeer::ConnectTcp(port);
  EXPECT_TRUE(ninth.WaitClosed(kTimeout));
  open.front().Close();
  // Its place is free again once the printer has seen it go.
  bool served = false;
  for (int i = 0; i < 50 && !served; ++i) {
    TestPeer next = TestPeer::ConnectTcp(port);
    served = Answers(next);
    if (!served) std::this_thread::sleep_for(20ms);
  }
  EXPECT_TRUE(served);
}

// A client that connects and sends nothing neither blocks others nor stays for ever.
TEST(TcpLink, IdleConnectionIsClosedAfterTheIdleTimeout) {
  vp::VirtualPrinter printer;
  printer.SetTcpIdleTimeout(300ms);
  const uint16_t port = printer.ListenTcp(0);
  TestPeer idle = TestPeer::ConnectTcp(port);
  TestPeer busy = TestPeer::ConnectTcp(port);
  EXPECT_TRUE(Answers(busy));
  EXPECT_TRUE(idle.WaitClosed(kTimeout));
}

// A command the peer leaves incomplete is shown cut short after a quiet gap, and what comes
// next is decoded afresh instead of being swallowed as its parameter.
TEST(TcpLink, CommandLeftIncompleteEndsAfterAQuietGap) {
  vp::VirtualPrinter printer;
  TestPeer peer = TestPeer::ConnectTcp(printer.ListenTcp(0));
  ASSERT_TRUE(peer.Write(B({0x1B, 0x4D})));
  EXPECT_EQ(MnemonicsOf(printer, "tcp", 1), std::vector<std::string>({"ESC M BAD"}));
  EXPECT_TRUE(Answers(peer));
}

TEST(TcpLink, DisconnectClientClosesTheConnectionAndKeepsListening) {
  vp::VirtualPrinter printer;
  const uint16_t port = printer.ListenTcp(0);
  TestPeer peer = TestPeer::ConnectTcp(port);
  ASSERT_TRUE(Answers(peer));
  printer.DisconnectClient();
  EXPECT_TRUE(peer.WaitClosed(kTimeout));
  TestPeer next = TestPeer::ConnectTcp(port);
  EXPECT_TRUE(Answers(next));
}

TEST(TcpLink, PeerThatStopsSendingStillGetsItsReplies) {
  vp::PrinterConfig config;
  config.reply_delay = 100ms;
  vp::VirtualPrinter printer(config);
  TestPeer peer = TestPeer::ConnectTcp(printer.ListenTcp(0));
  ASSERT_TRUE(peer.Write(Cat({kStatusRequest, B({0x1B, 0x04, 0x02})})));
  peer.ShutdownWrite();
  const Bytes reply = peer.Read(1 + 3 + 12 + 1, kTimeout);
  EXPECT_EQ(reply.size(), 17u);
  EXPECT_TRUE(peer.WaitClosed(kTimeout));
}

// The listening socket as /proc shows it: the local address must be 127.0.0.1.
TEST(TcpLink, ListensOnLoopbackOnly) {
  vp::VirtualPrinter printer;
  const uint16_t port = printer.ListenTcp(0);
  std::ifstream table("/proc/net/tcp");
  ASSERT_TRUE(table) << "no /proc/net/tcp";
  std::string line;
  std::string local_address;
  char port_hex[8];
  std::snprintf(port_hex, sizeof port_hex, ":%04X", port);
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string slot, local, remote, state;
    fields >> slot >> local >> remote >> state;
    if (state == "0A" && local.size() > 5 && local.substr(local.size() - 5) == port_hex) local_address = local;
  }
  EXPECT_EQ(local_address, std::string("0100007F") + port_hex);
}

TEST(TcpLink, BusyPortIsReported) {
  vp::VirtualPrinter first;
  const uint16_t port = first.ListenTcp(0);
  vp::VirtualPrinter second;
  EXPECT_EQ(second.ListenTcp(port), 0);
  EXPECT_NE(second.LastError().find("127.0.0.1:" + std::to_string(port)), std::string::npos) << second.LastError();
}

TEST(PtyLink, ProgramCanCloseAndReopenTheSameSlave) {
  vp::VirtualPrinter printer;
  const std::string path = printer.OpenPty();
  ASSERT_FALSE(path.empty()) << printer.LastError();
  for (int i = 0; i < 3; ++i) {
    TestPeer peer = TestPeer::OpenSerial(path);
    ASSERT_TRUE(peer.Ok());
    ASSERT_TRUE(Answers(peer)) << "open " << i;
  }
}

TEST(PtyLink, DisconnectHangsUpAndOffersANewPty) {
  vp::VirtualPrinter printer;
  const std::string path = printer.OpenPty();
  TestPeer peer = TestPeer::OpenSerial(path);
  ASSERT_TRUE(Answers(peer));
  printer.DisconnectClient();
  EXPECT_TRUE(peer.WaitClosed(kTimeout));
  const std::string new_path = printer.PtyPath();
  ASSERT_FALSE(new_path.empty());
  TestPeer next = TestPeer::OpenSerial(new_path);
  EXPECT_TRUE(Answers(next));
}

TEST(PtyLink, SymbolicLinkFollowsThePtyAndGoesAwayOnStop) {
  const std::string link = testing::TempDir() + "vp-serial-link";
  vp::VirtualPrinter printer;
  const std::string path = printer.OpenPty(link);
  ASSERT_FALSE(path.empty()) << printer.LastError();
  char target[256] = {};
  ASSERT_GT(::readlink(link.c_str(), target, sizeof target - 1), 0);
  EXPECT_EQ(path, target);
  TestPeer peer = TestPeer::OpenSerial(link);
  EXPECT_TRUE(Answers(peer));
  printer.Stop();
  EXPECT_NE(::access(link.c_str(), F_OK), 0);
}

// A program that closes the port in the middle of a command: the command ends there, and
// the next program's request is answered.
TEST(PtyLink, ProgramClosingMidCommandEndsTheCommand) {
  vp::VirtualPrinter printer;
  const std::string path = printer.OpenPty();
  {
    TestPeer cut = TestPeer::OpenSerial(path);
    ASSERT_TRUE(cut.Write(B({0x1B, 0x4D})));
    ASSERT_TRUE(printer.WaitForBytes(2, kTimeout));
  }
  EXPECT_EQ(MnemonicsOf(printer, "pty", 1), std::vector<std::string>({"ESC M BAD"}));
  TestPeer next = TestPeer::OpenSerial(path);
  EXPECT_TRUE(Answers(next));
}

// As on a serial line, what the printer sent while nobody read it is not handed to the next
// program that opens the port.
TEST(PtyLink, RepliesNobodyReadAreNotHandedToTheNextProgram) {
  vp::VirtualPrinter printer;
  const std::string path = printer.OpenPty();
  {
    TestPeer gone = TestPeer::OpenSerial(path);
    ASSERT_TRUE(gone.Write(B({0x1B, 0x04, 0x02})));
    EXPECT_EQ(MnemonicsOf(printer, "pty", 1), std::vector<std::string>({"ESC EOT STX"}));
  }
  printer.Send(B({0x55, 0x55}));  // nobody has the port open
  std::this_thread::sleep_for(200ms);
  TestPeer next = TestPeer::OpenSerial(path);
  EXPECT_TRUE(next.ReadFor(300ms).empty());
  EXPECT_TRUE(Answers(next));
}

TEST(PtyLink, LinkPathThatExistsIsRefusedUnlessItLeadsNowhere) {
  const std::string path = testing::TempDir() + "vp-link-taken";
  ::unlink(path.c_str());
  { std::ofstream(path) << "a file"; }
  vp::VirtualPrinter printer;
  EXPECT_TRUE(printer.OpenPty(path).empty());
  EXPECT_NE(printer.LastError().find(path), std::string::npos) << printer.LastError();
  ::unlink(path.c_str());

  // Left behind by a killed printer: a link to a pty that is gone.
  ASSERT_EQ(::symlink("/dev/pts/no-such-pty", path.c_str()), 0);
  const std::string pty = printer.OpenPty(path);
  ASSERT_FALSE(pty.empty()) << printer.LastError();
  vp::VirtualPrinter second;
  EXPECT_TRUE(second.OpenPty(path).empty());  // the first printer's live link stays
  second.Stop();
  char target[256] = {};
  ASSERT_GT(::readlink(path.c_str(), target, sizeof target - 1), 0);
  EXPECT_EQ(pty, target);
  printer.Stop();
  EXPECT_NE(::access(path.c_str(), F_OK), 0);
}

TEST(VirtualPrinter, StopHangsUpEveryPeerAndKeepsWhatArrived) {
  vp::VirtualPrinter printer;
  TestPeer tcp = TestPeer::ConnectTcp(printer.ListenTcp(0));
  TestPeer pty = TestPeer::OpenSerial(printer.OpenPty());
  ASSERT_TRUE(Answers(tcp));
  ASSERT_TRUE(Answers(pty));
  printer.Stop();
  EXPECT_TRUE(tcp.WaitClosed(kTimeout));
  EXPECT_TRUE(pty.WaitClosed(kTimeout));
  EXPECT_EQ(printer.Received(), Cat({kStatusRequest, kStatusRequest}));
  printer.Stop();  // idempotent
}

}  // namespace
}  // namespace vptest
