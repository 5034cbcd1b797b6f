#include <gtest/gtest.h>

#include "automation/CommandLine.h"

namespace {

// The words of a command line; '' stands for an empty argument.
QStringList Words(const char* text) {
  QStringList words = QString::fromUtf8(text).split(' ', Qt::SkipEmptyParts);
  for (QString& word : words)
    if (word == QLatin1String("''")) word.clear();
  return words;
}

TEST(CommandLine, OptionsAndStepsWithTheirWordCounts) {
  Options o;
  QString error;
  ASSERT_TRUE(CommandLine::Parse(
      Words("--all-pages --tcp 127.0.0.1:9100 --headless --trace --progress open page 6 key F2 select 1021 2 text 1165 80 wait 300 "
            "dump close"),
      o, error))
      << error.toStdString();
  EXPECT_TRUE(o.allPages && o.headless && o.trace && o.progress);
  EXPECT_EQ(o.tcpHost, "127.0.0.1");
  EXPECT_EQ(o.tcpPort, 9100);
  std::vector<std::pair<QString, QStringList>> steps;
  for (const Step& s : o.steps) steps.push_back({s.name, s.args});
  const std::vector<std::pair<QString, QStringList>> expected = {
      {"open", {}},         {"page", {"6"}}, {"key", {"F2"}}, {"select", {"1021", "2"}},
      {"text", {"1165", "80"}}, {"wait", {"300"}}, {"dump", {}}, {"close", {}}};
  EXPECT_EQ(steps, expected);
}

TEST(CommandLine, TcpPortDefaultsTo1470) {
  Options o;
  QString error;
  ASSERT_TRUE(CommandLine::Parse(Words("--tcp 10.0.0.7"), o, error));
  EXPECT_EQ(o.tcpHost, "10.0.0.7");
  EXPECT_EQ(o.tcpPort, 1470);
}

TEST(CommandLine, BadInputIsRefusedWithAReason) {
  const char* cases[] = {"--tcp printer.local", "--tcp 1.2.3.256", "--tcp 1.2.3.4:x", "--serial", "--bogus",
                         "jump",                "page",            "select 1021",
                         "--serial ''",  // an empty path never means the first port
                         "--tcp 127.0.0.1:0", "--tcp 127.0.0.1:99999", "--tcp 127.0.0.1:-5", "--tcp 127.0.0.1:abc"};
  for (const char* c : cases) {
    Options o;
    QString error;
    EXPECT_FALSE(CommandLine::Parse(Words(c), o, error)) << c;
    EXPECT_FALSE(error.isEmpty()) << c;
  }
}

TEST(CommandLine, ScriptLinesCommentsAndTextToTheEndOfTheLine) {
  std::vector<Step> steps;
  QString error;
  ASSERT_TRUE(CommandLine::ParseScript("# a test\n\nopen\nclick 1016   # set the font\r\ntext 1118 A B  #C\ntext 1118\n",
                                       "s.txt", steps, error))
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
