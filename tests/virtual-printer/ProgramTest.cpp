// The qd47-virtual-printer program as scripts use it: the link lines come first, it answers
// over both links, prints one line per command, records, and exits cleanly on SIGTERM.

#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <sstream>

#include "ChildProcess.h"
#include "TestBytes.h"
#include "TestPeer.h"

namespace vptest {
using namespace testbytes;
namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds kTimeout = 5000ms;

std::string After(const std::string& line, const std::string& prefix) {
  return line.rfind(prefix, 0) == 0 ? line.substr(prefix.size()) : std::string();
}

TEST(Program, ServesBothLinksPrintsCommandsAndStopsOnSigterm) {
  const std::string record = testing::TempDir() + "vp-program-record.txt";
  ChildProcess program(VP_PROGRAM, {"--port", "0", "--record", record});
  const std::string port = After(program.ReadLine(kTimeout), "listening on 127.0.0.1:");
  const std::string pty = After(program.ReadLine(kTimeout), "serial on ");
  ASSERT_FALSE(port.empty());
  ASSERT_FALSE(pty.empty());

  TestPeer tcp = TestPeer::ConnectTcp(static_cast<uint16_t>(std::stoi(port)));
  ASSERT_TRUE(tcp.Write(B({0x1B, 0x76})));
  EXPECT_EQ(tcp.Read(1, kTimeout), B({0x00}));
  TestPeer serial = TestPeer::OpenSerial(pty);
  ASSERT_TRUE(serial.Write(B({0x1B, 0x74, 0xFF})));

  std::string esc_v, esc_t;
  for (std::string line; (esc_v.empty() || esc_t.empty()) && !(line = program.ReadLine(kTimeout)).empty();) {
    if (line.find("ESC v") != std::string::npos) esc_v = line;
    if (line.find("ESC t 255") != std::string::npos) esc_t = line;
  }
  EXPECT_NE(esc_v.find("1B 76"), std::string::npos) << esc_v;
  EXPECT_NE(esc_t.find("select code table 255"), std::string::npos) << esc_t;

  EXPECT_EQ(program.StopWith(SIGTERM, kTimeout), 0);
  std::ifstream file(record);
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_NE(text.str().find(" rx tcp 1B 76\n"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find(" tx tcp 00\n"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find(" rx pty 1B 74 FF\n"), std::string::npos) << text.str();
}

TEST(Program, QuietPrintsOnlyTheLinkLinesAndStopsOnSigint) {
  ChildProcess program(VP_PROGRAM, {"--port", "0", "--no-serial", "--quiet"});
  const std::string port = After(program.ReadLine(kTimeout), "listening on 127.0.0.1:");
  ASSERT_FALSE(port.empty());
  TestPeer tcp = TestPeer::ConnectTcp(static_cast<uint16_t>(std::stoi(port)));
  ASSERT_TRUE(tcp.Write(B({0x1B, 0x76})));
  EXPECT_EQ(tcp.Read(1, kTimeout), B({0x00}));
  EXPECT_EQ(program.StopWith(SIGINT, kTimeout), 0);
  EXPECT_EQ(program.ReadLine(kTimeout), "");
}

TEST(Program, HelpAndBadOptions) {
  ChildProcess help(VP_PROGRAM, {"--help"});
  EXPECT_EQ(help.ReadLine(kTimeout), "Usage: qd47-virtual-printer [options]");
  EXPECT_EQ(help.Wait(kTimeout), 0);
  ChildProcess bad(VP_PROGRAM, {"--port", "nope"});
  EXPECT_EQ(bad.Wait(kTimeout), 2);
}

}  // namespace
}  // namespace vptest
