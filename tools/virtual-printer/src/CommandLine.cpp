/*
 * Builds a CommandLine from the argument list. Each argument is looked up by exact name in a
 * static table of options; an option that takes a value consumes the next argument, and its
 * handler either stores the value or fills the error message and returns false, which ends
 * parsing. After the last argument, Parse refuses combinations that leave nothing to listen on or
 * name a link to a pseudo-terminal that is not made, both unless --help was given. Usage returns
 * the help text.
 */
#include "vp/CommandLine.h"

#include <charconv>
#include <functional>

namespace vp {

namespace {

// Parses all of `text` as an unsigned number in `base` no larger than `max`.
std::optional<unsigned long> Number(const std::string& text, unsigned long max, int base = 10) {
  // from_chars takes no sign, spaces or prefix, and the end-pointer test refuses trailing text:
  // "12x" and, in base 16, "0x10" (which parses "0" and stops at x) both give nullopt, as does any
  // value above max or beyond unsigned long.
  unsigned long value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, base);
  if (text.empty() || ec != std::errc() || ptr != end || value > max) return std::nullopt;
  return value;
}

using Handler = std::function<bool(CommandLine&, const std::string&, std::string&)>;

// One table row: the exact argument text, whether the next argument is its value, and the handler
// that applies it.
struct Option {
  const char* name;
  bool takes_value;
  Handler apply;
};

// Lets a handler set the message and report failure in a single return statement.
bool Fail(std::string& error, std::string text) {
  error = std::move(text);
  return false;
}

const std::vector<Option>& Options() {
  // Built once on first use and shared by every later Parse. The flag handlers return the assigned
  // value: `c.help = true` yields true and `!(c.tcp = false)` yields true, so a flag never fails.
  static const std::vector<Option> kOptions = {
      {"--help", false, [](CommandLine& c, const std::string&, std::string&) { return c.help = true; }},
      {"--port", true,
       [](CommandLine& c, const std::string& v, std::string& e) {
         // Port 0 is accepted; the help text says it picks a free port.
         const auto n = Number(v, 65535);
         if (!n) return Fail(e, "--port wants a number 0 .. 65535, not '" + v + "'");
         c.port = static_cast<uint16_t>(*n);
         return true;
       }},
      {"--no-tcp", false, [](CommandLine& c, const std::string&, std::string&) { return !(c.tcp = false); }},
      {"--no-serial", false, [](CommandLine& c, const std::string&, std::string&) { return !(c.serial = false); }},
      {"--link", true,
       [](CommandLine& c, const std::string& v, std::string& e) {
         if (v.empty()) return Fail(e, "--link wants a path");
         c.symlink_path = v;
         return true;
       }},
      {"--idle-timeout", true,
       [](CommandLine& c, const std::string& v, std::string& e) {
         // 0 is accepted, and the help text gives it as never closing.
         const auto n = Number(v, 86'400);
         if (!n) return Fail(e, "--idle-timeout wants seconds 0 .. 86400 (0: never), not '" + v + "'");
         c.idle_timeout = std::chrono::seconds(*n);
         return true;
       }},
      {"--quiet", false, [](CommandLine& c, const std::string&, std::string&) { return c.quiet = true; }},
      {"--record", true,
       [](CommandLine& c, const std::string& v, std::string&) {
         // Unlike --link and --render, an empty value is stored as given.
         c.record_path = v;
         return true;
       }},
      {"--render", true,
       [](CommandLine& c, const std::string& v, std::string& e) {
         if (v.empty()) return Fail(e, "--render wants a folder");
         c.render_folder = v;
         return true;
       }},
      {"--preview", false, [](CommandLine& c, const std::string&, std::string&) { return c.preview = true; }},
      {"--status", true,
       [](CommandLine& c, const std::string& v, std::string& e) {
         // Base 16 without any prefix: "c0" and "C0" both give 192.
         const auto n = Number(v, 0xFF, 16);
         if (!n) return Fail(e, "--status wants one byte in hex (00 .. FF), not '" + v + "'");
         c.config.status = static_cast<uint8_t>(*n);
         return true;
       }},
      {"--address", true,
       [](CommandLine& c, const std::string& v, std::string&) {
         c.config.device_address = v;
         return true;
       }},
      {"--serial-id", true,
       [](CommandLine& c, const std::string& v, std::string&) {
         c.config.serial_id = v;
         return true;
       }},
      {"--channel", true,
       [](CommandLine& c, const std::string& v, std::string& e) {
         // substr runs only when there is text after "D=", so "3=" and "3" are refused by the size
         // test below; "3=4000" sets channel 3 to 4000, while "8=1" fails the digit test.
         const auto reading = v.size() > 2 ? Number(v.substr(2), 65535) : std::nullopt;
         if (v.size() < 3 || v[0] < '0' || v[0] > '7' || v[1] != '=' || !reading) {
           return Fail(e, "--channel wants D=VALUE with D 0 .. 7 and VALUE 0 .. 65535, not '" + v + "'");
         }
         // A later --channel for the same digit replaces the earlier reading.
         c.config.channel_readings[v[0] - '0'] = static_cast<uint16_t>(*reading);
         return true;
       }},
      {"--track", true,
       [](CommandLine& c, const std::string& v, std::string& e) {
         // Only two characters are needed, so "C=" is accepted with empty track text; a later
         // --track for the same letter replaces the earlier text.
         if (v.size() < 2 || v[0] < 'C' || v[0] > 'G' || v[1] != '=') {
           return Fail(e, "--track wants T=TEXT with T one of C D E F G, not '" + v + "'");
         }
         c.config.track_data[v[0]] = v.substr(2);
         return true;
       }},
      {"--msr-fail", false,
       [](CommandLine& c, const std::string&, std::string&) { return c.config.msr_failure = true; }},
      {"--card", true,
       [](CommandLine& c, const std::string& v, std::string& e) {
         // Any other word, including "Present" in a different case, is refused.
         if (v == "present") {
           c.config.card = CardMode::kPresent;
         } else if (v == "none") {
           c.config.card = CardMode::kNoCard;
         } else if (v == "bad") {
           c.config.card = CardMode::kBadFrame;
         } else {
           return Fail(e, "--card wants present, none or bad, not '" + v + "'");
         }
         return true;
       }},
      {"--delay", true,
       [](CommandLine& c, const std::string& v, std::string& e) {
         const auto n = Number(v, 600'000);
         if (!n) return Fail(e, "--delay wants milliseconds 0 .. 600000, not '" + v + "'");
         c.config.reply_delay = std::chrono::milliseconds(*n);
         return true;
       }},
      {"--silent", false, [](CommandLine& c, const std::string&, std::string&) { return c.config.silent = true; }},
  };
  return kOptions;
}

}  // namespace

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
  CommandLine c;
  // Matching is exact, so abbreviations and forms such as "--port=1470" count as unknown options.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const Option* option = nullptr;
    for (const Option& o : Options()) {
      if (args[i] == o.name) option = &o;
    }
    if (option == nullptr) {
      error = "unknown option '" + args[i] + "' (see --help)";
      return std::nullopt;
    }
    if (option->takes_value && i + 1 >= args.size()) {
      error = args[i] + " needs a value";
      return std::nullopt;
    }
    // The next argument is taken whatever it looks like: "--record --quiet" records into a file
    // named --quiet and does not set quiet.
    const std::string value = option->takes_value ? args[++i] : std::string();
    // The first failing handler stops parsing, and the half-filled CommandLine is dropped.
    if (!option->apply(c, value, error)) return std::nullopt;
  }
  // --help exempts both combination checks, so "--no-tcp --no-serial --help" still parses.
  if (!c.tcp && !c.serial && !c.help) {
    error = "--no-tcp together with --no-serial leaves nothing to listen on";
    return std::nullopt;
  }
  if (!c.serial && !c.symlink_path.empty() && !c.help) {
    error = "--link names the pseudo-terminal, which --no-serial leaves out; use one or the other";
    return std::nullopt;
  }
  return c;
}

// The defaults in this text are written out by hand, not read from the handlers or from
// CommandLine, so a changed default must be changed here as well.
std::string CommandLine::Usage() {
  return R"(Usage: qd47-virtual-printer [options]

A stand-in printer: listens on TCP (127.0.0.1 only) and on a pseudo-terminal, prints every
command it receives as one readable line and answers the printer's requests.

Links:
  --port N          TCP port on 127.0.0.1 (default 1470; 0 picks a free port); up to 8
                    connections are served at once, each decoded on its own
  --idle-timeout S  close a TCP connection that sends nothing for S seconds
                    (default 300; 0: never)
  --no-tcp          do not listen on TCP
  --no-serial       do not create a pseudo-terminal
  --link PATH       also place a symbolic link PATH to the pseudo-terminal's slave;
                    PATH must not exist (a link to nothing left by a killed run is
                    replaced)
Output:
  --quiet           do not print the decoded commands
  --record FILE     write every byte received and sent, with its time, to FILE
  --render DIR      draw what each job prints (576 dots a line, 203 dpi) and write
                    one PNG per job into DIR (made if missing); a job ends at a cut,
                    a page print or 2 seconds of quiet
  --preview         show the paper in a window as it is printed (needs a display)
Replies:
  --status HEX      paper-sensor status byte for ESC v (default 00)
  --address TEXT    device address for ESC ~ 3 (default 0019A5C0FFEE); sent as
                    given, any length, UTF-8 bytes included
  --serial-id TEXT  serial ID for ESC EOT STX (default QD4700012345); sent as given
  --channel D=N     reading N (0 .. 65535) of analogue channel D (0 .. 7); repeatable
                    (defaults 100 .. 107: "OK" for every model)
  --track T=TEXT    track data for ESC M T, T one of C D E F G; repeatable
  --msr-fail        answer track reads with the read failure 1B 4D 31 0D 0A
  --card MODE       smart card: present (default), none, bad (damaged reply frame)
  --delay MS        send every reply MS milliseconds after its request
  --silent          answer nothing
  --help            this text

The first lines on standard output are "listening on 127.0.0.1:PORT" and "serial on PATH"
(and "serial link PATH" with --link), printed once every link is ready. Each decoded line
then begins with its link: "tcp", "tcp2" ... for TCP connections open at the same time,
"pty" for the serial link. Lines the reader of the output does not take in time are
dropped and counted, never the bytes on the links. SIGINT, SIGTERM or SIGHUP stops the
printer. The exit status is 1 when the record file could not be written.
)";
}

}  // namespace vp
