// Connection handling of the stand-in printer's links: one TCP connection at a time on
// 127.0.0.1, a pty that survives the program closing and reopening it, disconnects that the
// peer notices, and a stop that ends every thread.

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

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

TEST(TcpLink, SecondConnectionWaitsUntilTheFirstCloses) {
  vp::VirtualPrinter printer;
  const uint16_t port = printer.ListenTcp(0);
  TestPeer first = TestPeer::ConnectTcp(port);
  ASSERT_TRUE(Answers(first));
  TestPeer second = TestPeer::ConnectTcp(port);
  ASSERT_TRUE(second.Write(kStatusRequest));
  EXPECT_TRUE(second.Read(1, 200ms).empty());
  first.Close();
  EXPECT_EQ(second.Read(1, kTimeout), B({0x00}));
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
