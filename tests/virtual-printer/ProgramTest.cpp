// The qd47-virtual-printer program as scripts use it: the link lines come first, it answers
// over both links, prints one line per command, records, and exits cleanly on SIGTERM.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "TestBytes.h"
#include "TestPeer.h"

namespace vptest {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kTimeout = 5000ms;

// Runs the program with its standard output on a pipe; kills it if the test ends first.
class Program {
 public:
  explicit Program(const std::vector<std::string>& args) {
    int out[2];
    if (::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      ::close(out[0]);
      ::close(out[1]);
      std::vector<char*> argv{const_cast<char*>(VP_PROGRAM)};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(VP_PROGRAM, argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
    out_fd_ = out[0];
  }
  ~Program() {
    if (pid_ > 0 && !exited_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (out_fd_ >= 0) ::close(out_fd_);
  }

  // The next line of standard output, or "" when none came within `timeout`.
  std::string ReadLine(std::chrono::milliseconds timeout) {
    const Clock::time_point deadline = Clock::now() + timeout;
    for (;;) {
      const std::size_t end = buffer_.find('\n');
      if (end != std::string::npos) {
        std::string line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        return line;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      pollfd p{out_fd_, POLLIN, 0};
      if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0) return {};
      char chunk[512];
      const ssize_t n = ::read(out_fd_, chunk, sizeof chunk);
      if (n <= 0) return {};
      buffer_.append(chunk, static_cast<std::size_t>(n));
    }
  }

  // Exit status after `signal`, or -1 if the program did not end within `timeout`.
  int StopWith(int signal, std::chrono::milliseconds timeout) {
    ::kill(pid_, signal);
    const Clock::time_point deadline = Clock::now() + timeout;
    int status = 0;
    while (Clock::now() < deadline) {
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      ::usleep(10'000);
    }
    return -1;
  }

  int Wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    exited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  int out_fd_ = -1;
  bool exited_ = false;
  std::string buffer_;
};

std::string After(const std::string& line, const std::string& prefix) {
  return line.rfind(prefix, 0) == 0 ? line.substr(prefix.size()) : std::string();
}

TEST(Program, ServesBothLinksPrintsCommandsAndStopsOnSigterm) {
  const std::string record = testing::TempDir() + "vp-program-record.txt";
  Program program({"--port", "0", "--record", record});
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
  Program program({"--port", "0", "--no-serial", "--quiet"});
  const std::string port = After(program.ReadLine(kTimeout), "listening on 127.0.0.1:");
  ASSERT_FALSE(port.empty());
  TestPeer tcp = TestPeer::ConnectTcp(static_cast<uint16_t>(std::stoi(port)));
  ASSERT_TRUE(tcp.Write(B({0x1B, 0x76})));
  EXPECT_EQ(tcp.Read(1, kTimeout), B({0x00}));
  EXPECT_EQ(program.StopWith(SIGINT, kTimeout), 0);
  EXPECT_EQ(program.ReadLine(kTimeout), "");
}

TEST(Program, HelpAndBadOptions) {
  Program help({"--help"});
  EXPECT_EQ(help.ReadLine(kTimeout), "Usage: qd47-virtual-printer [options]");
  EXPECT_EQ(help.Wait(), 0);
  Program bad({"--port", "nope"});
  EXPECT_EQ(bad.Wait(), 2);
}

}  // namespace
}  // namespace vptest
