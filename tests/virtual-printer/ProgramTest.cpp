// The qd47-virtual-printer program as scripts use it: the link lines come first, once every
// link is up; it answers over both links, prints one line per command, records, keeps
// answering when nobody reads its output, and exits on SIGTERM, SIGINT or SIGHUP with a
// status that says whether the record is whole.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "ChildProcess.h"
#include "TestBytes.h"
#include "TestPeer.h"
#include "vp/Image.h"
#include "vp/Renderer.h"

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
  EXPECT_EQ(After(esc_v, esc_v.substr(0, esc_v.size() - 7)), "  [tcp]") << esc_v;
  EXPECT_EQ(After(esc_t, esc_t.substr(0, esc_t.size() - 7)), "  [pty]") << esc_t;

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

// A script that reads the link lines and then stops reading: the lines fill the pipe at
// once, yet every request is answered and a stop signal still stops the program.
TEST(Program, KeepsAnsweringAndStopsWhenNobodyReadsItsOutput) {
  ChildProcess program(VP_PROGRAM, {"--port", "0", "--no-serial"});
  const std::string port = After(program.ReadLine(kTimeout), "listening on 127.0.0.1:");
  ASSERT_FALSE(port.empty());
  TestPeer tcp = TestPeer::ConnectTcp(static_cast<uint16_t>(std::stoi(port)));
  constexpr std::size_t kRequests = 3000;  // about 300 KB of lines
  ASSERT_TRUE(tcp.Write(Repeat(B({0x1B, 0x76}), kRequests)));
  EXPECT_EQ(tcp.Read(kRequests, kTimeout).size(), kRequests);
  EXPECT_EQ(program.StopWith(SIGTERM, kTimeout), 0);
}

TEST(Program, SighupStopsItAndRemovesItsLink) {
  const std::string link = testing::TempDir() + "vp-program-link";
  ::unlink(link.c_str());
  ChildProcess program(VP_PROGRAM, {"--no-tcp", "--link", link});
  EXPECT_FALSE(After(program.ReadLine(kTimeout), "serial on ").empty());
  EXPECT_EQ(program.ReadLine(kTimeout), "serial link " + link);
  EXPECT_EQ(program.StopWith(SIGHUP, kTimeout), 0);
  EXPECT_NE(::access(link.c_str(), F_OK), 0);
}

// Nothing is announced as ready when a later link fails: the TCP port is open, but the
// --link path is taken, so no "listening on" line appears and the program fails.
TEST(Program, ReadyLinesComeOnlyWhenEveryLinkIsUp) {
  const std::string taken = testing::TempDir() + "vp-program-taken";
  { std::ofstream(taken) << "taken"; }
  ChildProcess program(VP_PROGRAM, {"--port", "0", "--link", taken});
  EXPECT_EQ(program.ReadLine(kTimeout), "");
  EXPECT_EQ(program.Wait(kTimeout), 1);
  ::unlink(taken.c_str());
}

TEST(Program, RecordThatCannotBeOpenedFailsAtOnce) {
  ChildProcess program(VP_PROGRAM, {"--port", "0", "--no-serial", "--record", "/dev/full"});
  EXPECT_EQ(program.ReadLine(kTimeout), "");
  EXPECT_EQ(program.Wait(kTimeout), 1);
}

// The record's reader goes away after the header: the printer goes on answering and the
// exit status says the record is incomplete.
TEST(Program, RecordWriteFailureMakesTheExitStatusNonZero) {
  const std::string fifo = testing::TempDir() + "vp-record-fifo";
  ::unlink(fifo.c_str());
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  ChildProcess program(VP_PROGRAM, {"--port", "0", "--no-serial", "--record", fifo});
  const std::string port = After(program.ReadLine(kTimeout), "listening on 127.0.0.1:");
  ASSERT_FALSE(port.empty());
  ::close(reader);
  TestPeer tcp = TestPeer::ConnectTcp(static_cast<uint16_t>(std::stoi(port)));
  ASSERT_TRUE(tcp.Write(B({0x1B, 0x76})));
  EXPECT_EQ(tcp.Read(1, kTimeout), B({0x00}));
  EXPECT_EQ(program.StopWith(SIGTERM, kTimeout), 1);
  ::unlink(fifo.c_str());
}

// --render writes a PNG for a job that ends with a cut and names it on a line.
TEST(Program, RenderWritesOnePngPerJob) {
  const std::string folder = testing::TempDir() + "vp-program-render";
  ChildProcess program(VP_PROGRAM, {"--port", "0", "--no-serial", "--quiet", "--render", folder});
  const std::string port = After(program.ReadLine(kTimeout), "listening on 127.0.0.1:");
  ASSERT_FALSE(port.empty());
  TestPeer tcp = TestPeer::ConnectTcp(static_cast<uint16_t>(std::stoi(port)));
  ASSERT_TRUE(tcp.Write(Cat({B({0x1B, 0x40}), Ascii("receipt\n"), B({0x1D, 0x56, 0x00})})));
  const std::string written = After(program.ReadLine(kTimeout), "-- render: ");
  ASSERT_FALSE(written.empty());
  const std::string path = written.substr(0, written.find(" ("));
  EXPECT_NE(path.find("0001-tcp-0-1B-40-ESC-@-initialise-the-printer.png"), std::string::npos) << path;
  vp::Image image;
  std::string error;
  EXPECT_TRUE(vp::ReadPng(path, image, error)) << error;
  EXPECT_EQ(image.width, vp::Renderer::kPaperDots);
  EXPECT_EQ(program.StopWith(SIGTERM, kTimeout), 0);
}

// The preview window on Qt's offscreen platform: it shows and the program still stops on
// a signal.
TEST(Program, PreviewOpensAndStopsOnSigterm) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) ::setenv("DISPLAY", ":0", 1);
  ChildProcess program(VP_PROGRAM, {"--port", "0", "--no-serial", "--preview"});
  const std::string port = After(program.ReadLine(kTimeout), "listening on 127.0.0.1:");
  ASSERT_FALSE(port.empty());
  TestPeer tcp = TestPeer::ConnectTcp(static_cast<uint16_t>(std::stoi(port)));
  ASSERT_TRUE(tcp.Write(Cat({Ascii("preview\n"), B({0x1B, 0x76})})));
  EXPECT_EQ(tcp.Read(1, kTimeout), B({0x00}));
  EXPECT_EQ(program.StopWith(SIGTERM, kTimeout), 0);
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
