#pragma once
// The options of the qd47-virtual-printer program, parsed from its arguments.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "vp/PrinterConfig.h"

namespace vp {

class CommandLine {
 public:
  static constexpr uint16_t kDefaultPort = 1470;

  // Parses the arguments after the program name. nullopt with `error` set on a bad option.
  static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
  // The --help text.
  static std::string Usage();

  bool help = false;
  bool tcp = true;
  uint16_t port = kDefaultPort;
  bool serial = true;
  std::string symlink_path;  // --link
  bool quiet = false;
  std::string record_path;    // --record
  std::string render_folder;  // --render: one PNG per job
  bool preview = false;       // --preview: a window with the strip as it grows
  // --idle-timeout: a TCP connection that sends nothing for this long is closed; 0: never.
  std::chrono::milliseconds idle_timeout{300'000};
  PrinterConfig config;
};

}  // namespace vp
