// The program's options: each one lands in the right setting, and bad values are refused.

#include <gtest/gtest.h>

#include <functional>

#include "vp/CommandLine.h"

namespace vptest {
namespace {

using vp::CommandLine;

// A good row: the arguments, and a predicate over the parsed result that checks only the settings
// that row is about.
struct GoodCase {
  std::vector<std::string> args;
  std::function<bool(const CommandLine&)> holds;
};

TEST(CommandLine, OptionsReachTheirSettings) {
  // Rows with no arguments pin the defaults: TCP on port 1470, serial on, not quiet, and an idle
  // timeout of 300 seconds. --status takes its value as hex, so 34 becomes 0x34, and --channel
  // takes index=reading.
  const GoodCase cases[] = {
      {{}, [](const CommandLine& c) { return c.tcp && c.port == 1470 && c.serial && !c.quiet; }},
      {{"--port", "0"}, [](const CommandLine& c) { return c.port == 0; }},
      {{"--no-tcp"}, [](const CommandLine& c) { return !c.tcp && c.serial; }},
      {{"--link", "/tmp/p"}, [](const CommandLine& c) { return c.serial && c.symlink_path == "/tmp/p"; }},
      {{}, [](const CommandLine& c) { return c.idle_timeout == std::chrono::seconds(300); }},
      {{"--idle-timeout", "0"}, [](const CommandLine& c) { return c.idle_timeout.count() == 0; }},
      {{"--idle-timeout", "45"}, [](const CommandLine& c) { return c.idle_timeout == std::chrono::seconds(45); }},
      {{"--quiet", "--record", "r.txt"}, [](const CommandLine& c) { return c.quiet && c.record_path == "r.txt"; }},
      {{"--status", "34"}, [](const CommandLine& c) { return c.config.status == 0x34; }},
      {{"--address", "112233445566", "--serial-id", "ID1"},
       [](const CommandLine& c) { return c.config.device_address == "112233445566" && c.config.serial_id == "ID1"; }},
      {{"--channel", "3=870", "--channel", "0=65535"},
       [](const CommandLine& c) {
         // Channel 0 takes 65535, while a reading of 70000 is refused in the bad rows.
         return c.config.channel_readings[3] == 870 && c.config.channel_readings[0] == 65535;
       }},
      {{"--track", "E=;1=2?"}, [](const CommandLine& c) { return c.config.track_data.at('E') == ";1=2?"; }},
      {{"--msr-fail", "--silent"}, [](const CommandLine& c) { return c.config.msr_failure && c.config.silent; }},
      {{"--card", "none"}, [](const CommandLine& c) { return c.config.card == vp::CardMode::kNoCard; }},
      {{"--card", "bad"}, [](const CommandLine& c) { return c.config.card == vp::CardMode::kBadFrame; }},
      {{"--delay", "250"}, [](const CommandLine& c) { return c.config.reply_delay == std::chrono::milliseconds(250); }},
      {{"--help"}, [](const CommandLine& c) { return c.help; }},
  };
  for (const GoodCase& c : cases) {
    std::string error;
    const auto parsed = CommandLine::Parse(c.args, error);
    // ASSERT stops at the first refused row and prints the parser's reason.
    ASSERT_TRUE(parsed) << testing::PrintToString(c.args) << ": " << error;
    EXPECT_TRUE(c.holds(*parsed)) << testing::PrintToString(c.args);
  }
}

TEST(CommandLine, BadArgumentsAreRefusedWithAReason) {
  // Refusals the rows pin: port 70000, --status 100, channel index 8, a reading of 70000, a
  // channel without =reading, an option missing its value, an unknown option, both transports
  // switched off, and an idle timeout that isn't a number or is 100000.
  const std::vector<std::vector<std::string>> cases = {
      {"--port", "70000"},
      {"--port", "12x"},
      {"--status", "100"},
      {"--channel", "8=1"},
      {"--channel", "3=70000"},
      {"--channel", "3"},
      {"--track", "A=x"},
      {"--card", "maybe"},
      {"--delay"},
      {"--frob"},
      {"--no-tcp", "--no-serial"},
      // --link names the pty: without it the option has nothing to name, whatever the order.
      {"--no-serial", "--link", "/tmp/p"},
      {"--link", "/tmp/p", "--no-serial"},
      {"--link", ""},
      {"--idle-timeout", "soon"},
      {"--idle-timeout", "100000"},
  };
  for (const auto& args : cases) {
    std::string error;
    EXPECT_FALSE(CommandLine::Parse(args, error)) << testing::PrintToString(args);
    // Every refusal must also fill in a reason.
    EXPECT_FALSE(error.empty()) << testing::PrintToString(args);
  }
}

}  // namespace
}  // namespace vptest
