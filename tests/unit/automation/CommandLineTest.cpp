/*
 * Checks that CommandLine::Parse turns argument words into Options: switches, a --tcp IPv4 preset
 * whose port defaults to 1470, a --serial path, and an ordered list of steps, each taking a fixed
 * number of words. Bad input must fail with a one-line error, compared word for word. Words builds
 * the argument list from one test string; Summary flattens Options into a Parsed row that a table
 * can spell, and PrintTo lets failures print it. Further tests cover --script files expanding in
 * place, ParseScript's comment and line rules, and that Usage names every option and step.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "automation/CommandLine.h"

namespace {

// The words of a command line; '' stands for an empty argument.
QStringList Words(const char* text) {
  // SkipEmptyParts means runs of spaces never yield empty words, so an empty argument can only
  // come from the literal ''.
  QStringList words = QString::fromUtf8(text).split(' ', Qt::SkipEmptyParts);
  for (QString& word : words)
    if (word == QLatin1String("''")) word.clear();
  return words;
}

// Options and steps mix freely; "select 1021 2" and "text 1165 80" each take two words, "wait 300"
// one, and "open", "dump" and "close" none.
TEST(CommandLine, OptionsAndStepsWithTheirWordCounts) {
  Options o;
  QString error;
  ASSERT_TRUE(CommandLine::Parse(
      Words("--all-pages --tcp 127.0.0.1:9100 --headless --trace --progress open page 6 key F2 select 1021 2 text 1165 "
            "80 wait 300 dump close"),
      o, error))
      << error.toStdString();
  EXPECT_TRUE(o.allPages && o.headless && o.trace && o.progress);
  EXPECT_EQ(o.tcpHost, QHostAddress("127.0.0.1"));
  EXPECT_EQ(o.tcpPort, 9100);
  std::vector<std::pair<QString, QStringList>> steps;
  for (const Step& s : o.steps) steps.push_back({s.name, s.args});
  const std::vector<std::pair<QString, QStringList>> expected = {
      {"open", {}},      {"page", {"6"}}, {"key", {"F2"}}, {"select", {"1021", "2"}}, {"text", {"1165", "80"}},
      {"wait", {"300"}}, {"dump", {}},    {"close", {}}};
  EXPECT_EQ(steps, expected);
}

// With no ":PORT" after the address the port is 1470.
TEST(CommandLine, TcpPortDefaultsTo1470) {
  Options o;
  QString error;
  ASSERT_TRUE(CommandLine::Parse(Words("--tcp 10.0.0.7"), o, error));
  EXPECT_EQ(o.tcpHost, QHostAddress("10.0.0.7"));
  EXPECT_EQ(o.tcpPort, 1470);
}

// Each case needs both a false result and a non-empty reason; a fresh Options and error per case
// stop one case's state from leaking into the next.
TEST(CommandLine, BadInputIsRefusedWithAReason) {
  const char* cases[] = {"--tcp printer.local",
                         "--tcp 1.2.3.256",
                         "--tcp 1.2.3.4:x",
                         "--serial",
                         "--bogus",
                         "jump",
                         "page",
                         "select 1021",
                         "--serial ''",  // an empty path never means the first port
                         "--tcp 127.0.0.1:0",
                         "--tcp 127.0.0.1:99999",
                         "--tcp 127.0.0.1:-5",
                         "--tcp 127.0.0.1:abc"};
  for (const char* c : cases) {
    Options o;
    QString error;
    EXPECT_FALSE(CommandLine::Parse(Words(c), o, error)) << c;
    EXPECT_FALSE(error.isEmpty()) << c;
  }
}

// What a parsed command line amounts to, in a form a table row can spell.
struct Parsed {
  QString steps;  // each step's words, "; " between steps
  QString flags;  // the switches that are set, in a fixed order
  QString tcp;    // "host:port", or "" with no preset
  // The --serial path as given; "" means no --serial, since an empty path is refused.
  QString serial;

  // The defaulted comparison checks all four strings, so one EXPECT_EQ covers a whole row.
  bool operator==(const Parsed&) const = default;
};

Parsed Summary(const Options& o) {
  Parsed parsed;
  QStringList steps;
  for (const Step& step : o.steps) steps << (QStringList{step.name} + step.args).join(' ');
  parsed.steps = steps.join("; ");
  const std::pair<bool, const char*> flags[] = {{o.help, "help"},
                                                {o.version, "version"},
                                                {o.allPages, "all-pages"},
                                                {o.headless, "headless"},
                                                {o.trace, "trace"}};
  QStringList set;
  for (const auto& [on, name] : flags)
    if (on) set << name;
  parsed.flags = set.join(' ');
  // A null host means no --tcp was given, so tcp stays "".
  if (!o.tcpHost.isNull()) parsed.tcp = QStringLiteral("%1:%2").arg(o.tcpHost.toString()).arg(o.tcpPort);
  parsed.serial = o.serialPath;
  return parsed;
}

// googletest finds this PrintTo in the same namespace and uses it to print a Parsed in failure
// messages.
void PrintTo(const Parsed& p, std::ostream* os) {
  *os << "{steps \"" << p.steps.toStdString() << "\", flags \"" << p.flags.toStdString() << "\", tcp \""
      << p.tcp.toStdString() << "\", serial \"" << p.serial.toStdString() << "\"}";
}

// Each row is parsed on its own; "-hv" sets both help and version, and words after a step that
// wants them belong to that step even when they start with "-".
TEST(CommandLine, OptionsAnywhereAndStepWordsTakenAsTheyAre) {
  struct Row {
    const char* words;
    Parsed expected;
  };
  const Row rows[] = {
      {"open --headless dump --trace", {"open; dump", "headless trace", "", ""}},
      {"--version open", {"open", "version", "", ""}},
      {"dump -v", {"dump", "version", "", ""}},
      {"-h", {"", "help", "", ""}},
      {"-hv", {"", "help version", "", ""}},
      // A step's words are never options, even when they look like one.
      {"--headless text 1118 --trace", {"text 1118 --trace", "headless", "", ""}},
      {"text 1118 -h select 1021 -1", {"text 1118 -h; select 1021 -1", "", "", ""}},
      {"text --all-pages --version", {"text --all-pages --version", "", "", ""}},
      // An option's value is the next word, whatever it looks like.
      {"--serial --headless open", {"open", "", "", "--headless"}},
      {"--tcp=127.0.0.1:9100 --serial=/dev/ttyUSB0", {"", "", "127.0.0.1:9100", "/dev/ttyUSB0"}},
      // Leading zeros are decimal, as printers print their address; never octal.
      {"--tcp 192.168.001.010", {"", "", "192.168.1.10:1470", ""}},
      {"--tcp 0.0.0.0:65535", {"", "", "0.0.0.0:65535", ""}},
      // A later --tcp replaces an earlier one, port included; so does a later --serial.
      {"--tcp 10.0.0.1:9100 --tcp 10.0.0.2 --serial a --serial b", {"", "", "10.0.0.2:1470", "b"}},
  };
  for (const Row& row : rows) {
    Options o;
    QString error;
    ASSERT_TRUE(CommandLine::Parse(Words(row.words), o, error)) << row.words << ": " << error.toStdString();
    EXPECT_EQ(Summary(o), row.expected) << row.words;
  }
}

// Errors are compared exactly; the short-option and "--all-pages=1" texts follow a different
// wording and capitalisation from the others, and the rows pin both.
TEST(CommandLine, RefusalsSayWhatIsWrongInOneLine) {
  struct Row {
    const char* words;
    const char* error;
  };
  const Row rows[] = {
      {"--bogus", "unknown option --bogus"},
      {"open --bogus=3", "unknown option --bogus=3"},
      {"--", "unknown option --"},
      {"--serial", "--serial needs a value"},
      {"open --tcp", "--tcp needs a value"},
      {"-x", "Unknown option 'x'."},
      {"--all-pages=1", "Unexpected value after '--all-pages'."},
      {"-", "argument 1: unknown step \"-\""},
      {"open text 1118", "argument 2: step \"text\" needs 2 word(s)"},
      {"--tcp 10.1", "--tcp: \"10.1\" is not a dotted IPv4 address"},
      {"--tcp 0x7f.0.0.1", "--tcp: \"0x7f.0.0.1\" is not a dotted IPv4 address"},
      {"--tcp 1.2.3.4.5", "--tcp: \"1.2.3.4.5\" is not a dotted IPv4 address"},
      {"--tcp ::1", "--tcp: \":\" is not a dotted IPv4 address"},
      {"--tcp=", "--tcp: \"\" is not a dotted IPv4 address"},
      {"--tcp 1.2.3.4:", "--tcp: bad port in \"1.2.3.4:\""},
      {"--serial=", "--serial: the path is empty"},
      {"--script /nonexistent/steps.txt", "--script: cannot read /nonexistent/steps.txt: No such file or directory"},
  };
  for (const Row& row : rows) {
    Options o;
    QString error;
    EXPECT_FALSE(CommandLine::Parse(Words(row.words), o, error)) << row.words;
    EXPECT_EQ(error.toStdString(), row.error) << row.words;
  }
}

TEST(CommandLine, ScriptStepsTakeThePlaceOfTheScriptOption) {
  QTemporaryDir dir;
  // The QFile closes when it goes out of scope, so the text is on disk before Parse reads the
  // returned path.
  const auto write = [&](const char* name, const char* text) {
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return file.fileName();
  };
  const QString first = write("a.txt", "page 6\nkey F2\n");
  const QString second = write("b.txt", "text 1118 --x\n");
  Options o;
  QString error;
  ASSERT_TRUE(CommandLine::Parse(
      {"open", "--script", first, "wait", "10", "--headless", "--script=" + second, "dump", "--script", first}, o,
      error))
      << error.toStdString();
  EXPECT_EQ(Summary(o).steps, "open; page 6; key F2; wait 10; text 1118 --x; dump; page 6; key F2");
  EXPECT_EQ(o.steps[1].origin, first + ":1");
  EXPECT_EQ(o.steps[3].origin, "argument 4");
}

// Usage must start with the one usage line and contain each option's and step's synopsis as
// written here.
TEST(CommandLine, HelpListsEveryOptionAndStep) {
  const QString usage = CommandLine::Usage();
  EXPECT_TRUE(usage.startsWith("Usage: qd47-test [options] [steps...]\n")) << usage.toStdString();
  for (const char* option : {"-h, --help", "-v, --version", "--all-pages", "--tcp <HOST[:PORT]>", "--serial <PATH>",
                             "--headless", "--trace", "--script <FILE>"})
    EXPECT_TRUE(usage.contains(option)) << option;
  for (const char* step : {"open", "close", "page N", "click [main:]ID", "key F2..F9", "select ID N", "check ID",
                           "uncheck ID", "text ID STRING", "wait MS", "dump", "screenshot FILE"})
    EXPECT_TRUE(usage.contains(step)) << step;
}

// Blank and "#" lines are skipped but still counted, so the sixth line gives origin "s.txt:6"; "#
// set the font" and the CR are stripped after "click 1016", while text keeps everything to the
// line's end, "A B  #C", and gets "" when nothing follows.
TEST(CommandLine, ScriptLinesCommentsAndTextToTheEndOfTheLine) {
  std::vector<Step> steps;
  QString error;
  ASSERT_TRUE(CommandLine::ParseScript(
      "# a test\n\nopen\nclick 1016   # set the font\r\ntext 1118 A B  #C\ntext 1118\n", "s.txt", steps, error))
      << error.toStdString();
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[1].args, QStringList{"1016"});
  EXPECT_EQ(steps[2].args, (QStringList{"1118", "A B  #C"}));
  EXPECT_EQ(steps[3].args, (QStringList{"1118", ""}));
  EXPECT_EQ(steps[3].origin, "s.txt:6");
}

TEST(CommandLine, ScriptErrorsNameTheLine) {
  std::vector<Step> steps;
  QString error;
  EXPECT_FALSE(CommandLine::ParseScript("open\npage 6 7\n", "s.txt", steps, error));
  EXPECT_TRUE(error.startsWith("s.txt:2")) << error.toStdString();
}

}  // namespace
