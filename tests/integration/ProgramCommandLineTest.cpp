// The real qd47-test binary run headless: dumps, presets, message boxes as
// JSON, errors with exit code 2, screenshots.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "app/QD47_TESTDlg.h"

namespace {

// When the program does not finish in time, exitCode stays -1 and lines and err stay empty, so
// every later check on the run fails.
struct ProgramRun {
  int exitCode = -1;
  QStringList lines;  // stdout lines
  QString err;
};

// The environment defaults to the test's own; tests that need no display pass a copy with the
// display variables removed.
ProgramRun RunProgram(const QStringList& args,
                      const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
  QProcess process;
  process.setProcessEnvironment(env);
  // The program is built beside the test executables.
  process.setProgram(QCoreApplication::applicationDirPath() + "/qd47-test");
  process.setArguments(args);
  process.start();
  ProgramRun run;
  // A run that overruns 30 s is killed and reaped, so no child outlives the test, and it returns
  // with exit code -1.
  if (!process.waitForFinished(30000)) {
    process.kill();
    process.waitForFinished();
    return run;
  }
  run.exitCode = process.exitCode();
  // SkipEmptyParts drops the empty piece after the final newline, so one line of output gives
  // exactly one entry.
  run.lines = QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  run.err = QString::fromUtf8(process.readAllStandardError());
  return run;
}

// A line that is not a JSON object gives an empty object, so the lookups that follow find nothing
// and fail the assertions instead of crashing.
QJsonObject Json(const QString& line) { return QJsonDocument::fromJson(line.toUtf8()).object(); }

// Walks windows, then the window key ("main" or a page number as text), then the control id as
// text; a missing level at any point gives an empty object.
QJsonObject Control(const QJsonObject& dump, const char* window, int id) {
  return dump["windows"].toObject()[window].toObject()[QString::number(id)].toObject();
}

TEST(ProgramCommandLine, DumpOfTheStartUpState) {
  const ProgramRun run = RunProgram({"--headless", "dump"});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  ASSERT_EQ(run.lines.size(), 1);
  const QJsonObject dump = Json(run.lines[0]);
  EXPECT_EQ(dump["status"].toString(), "");
  EXPECT_EQ(dump["active"].toInt(), 6);
  EXPECT_EQ(QJsonDocument(dump["tabs"].toArray()).toJson(QJsonDocument::Compact), "[[6,\"Set Font/Size\"]]");
  EXPECT_TRUE(Control(dump, "main", 1159)["checked"].toBool());
  EXPECT_FALSE(Control(dump, "main", 1165)["visible"].toBool());
  EXPECT_EQ(Control(dump, "main", 1102)["color"].toString(), "#0000cd");
  EXPECT_EQ(Control(dump, "6", 1022)["selection"].toInt(), 0);
  // The dump holds windows only for pages that have one, so page 8 must not appear.
  EXPECT_FALSE(dump["windows"].toObject().contains("8")) << "a page without a window is not dumped";
}

TEST(ProgramCommandLine, TcpAndSerialPresets) {
  const ProgramRun tcp = RunProgram({"--headless", "--tcp", "127.0.0.1:5555", "dump"});
  ASSERT_EQ(tcp.exitCode, 0) << tcp.err.toStdString();
  const QJsonObject t = Json(tcp.lines.value(0));
  EXPECT_TRUE(Control(t, "main", 1161)["checked"].toBool());
  EXPECT_FALSE(Control(t, "main", 1159)["checked"].toBool());
  EXPECT_EQ(Control(t, "main", 1163)["text"].toString(), "127.0.0.1");
  EXPECT_EQ(Control(t, "main", 1165)["text"].toString(), "5555");
  EXPECT_TRUE(Control(t, "main", 1165)["visible"].toBool());
  EXPECT_FALSE(Control(t, "main", 1156)["visible"].toBool());

  // The path need not exist: the run still exits 0 and the dump shows the path as the port's text.
  const ProgramRun serial = RunProgram({"--headless", "--serial", "/dev/ttyFAKE9", "dump"});
  ASSERT_EQ(serial.exitCode, 0) << serial.err.toStdString();
  const QJsonObject s = Json(serial.lines.value(0));
  EXPECT_EQ(Control(s, "main", 1156)["text"].toString(), "/dev/ttyFAKE9");
  EXPECT_GE(Control(s, "main", 1156)["selection"].toInt(), 20);
  EXPECT_TRUE(Control(s, "main", 1159)["checked"].toBool());
}

TEST(ProgramCommandLine, AllPagesListsEveryPageBuiltInConstructionOrder) {
  const ProgramRun run = RunProgram({"--headless", "--all-pages", "dump"});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QJsonObject dump = Json(run.lines.value(0));
  const QJsonArray tabs = dump["tabs"].toArray();
  ASSERT_GE(tabs.size(), 1);
  // Starting from 0 means the first tab number must be positive, and each later one larger than
  // the one before it.
  int previous = 0;
  for (const QJsonValue& tab : tabs) {
    const int number = tab.toArray()[0].toInt();
    EXPECT_GT(number, previous);
    previous = number;
    EXPECT_TRUE(dump["windows"].toObject().contains(QString::number(number))) << number;
  }
}

// No dump is requested, so the message box shown by the last step is the only line on stdout.
TEST(ProgramCommandLine, MessageBoxesArePrintedAsJsonLines) {
  const ProgramRun run =
      RunProgram({"--headless", "select", "1021", "1", "select", "1022", "25", "click", "1016", "key", "F3"});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  ASSERT_EQ(run.lines.size(), 1);
  EXPECT_EQ(run.lines[0], "{\"messagebox\": \"You can only set the font size 12x24.\"}");
}

TEST(ProgramCommandLine, StepsThatCannotRunEndWithExitCode2AndAReason) {
  const std::vector<QStringList> cases = {
      {"--headless", "click", "4242"},        // no such control
      {"--headless", "page", "3"},            // page not shown
      {"--headless", "text", "1165", "80"},   // hidden in the serial layout
      {"--headless", "click", "main:1015"},   // hidden and disabled
      {"--headless", "uncheck", "1159"},      // a click never unchecks a radio button
      {"--headless", "select", "1021", "7"},  // no such item
      {"--headless", "key", "F12"},
      {"--headless", "fly"},                   // unknown step
      {"--headless", "--serial", ""},          // an empty port path
      {"--headless", "--tcp", "127.0.0.1:0"},  // port 0
  };
  for (const QStringList& args : cases) {
    const ProgramRun run = RunProgram(args);
    EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString();
    EXPECT_FALSE(run.err.trimmed().isEmpty()) << args.join(' ').toStdString();
    // An empty --serial path and a --tcp port of 0 count as refused options because of their flag,
    // and "fly" as an unknown step; these must carry the program-name prefix, while the other
    // failures only need to fit on one line.
    const bool refusedOption = args.last() == "fly" || args.contains("--serial") || args.contains("--tcp");
    if (refusedOption) {
      EXPECT_TRUE(run.err.startsWith("qd47-test: ")) << run.err.toStdString();
    } else {
      // Trimming first keeps a trailing newline from counting as a second line.
      EXPECT_EQ(run.err.trimmed().count('\n'), 0) << "one line: " << run.err.toStdString();
    }
  }
}

TEST(ProgramCommandLine, VersionIsOneLine) {
  const ProgramRun run = RunProgram({"--version"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.lines, QStringList{"qd47-test 1.0.0"});
}

// --version and --help answer at once wherever they stand, without a display.
TEST(ProgramCommandLine, VersionAndHelpBeforeAnyStep) {
  // QT_QPA_PLATFORM is removed too, so no platform can be chosen; --version and -v must still
  // answer with exit 0, even after a step or after another option.
  QProcessEnvironment noDisplay = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) noDisplay.remove(name);
  for (const QStringList& args : {QStringList{"--headless", "dump", "--version"}, QStringList{"-v", "open"}}) {
    const ProgramRun run = RunProgram(args, noDisplay);
    EXPECT_EQ(run.exitCode, 0) << args.join(' ').toStdString();
    EXPECT_EQ(run.lines, QStringList{"qd47-test 1.0.0"}) << args.join(' ').toStdString();
  }
  const ProgramRun help = RunProgram({"open", "--help"}, noDisplay);
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.lines.value(0), "Usage: qd47-test [options] [steps...]");
  // The usage text must name every listed option somewhere, not only on its first line.
  for (const char* option : {"--all-pages", "--tcp", "--serial", "--headless", "--trace", "--script", "--version"})
    EXPECT_TRUE(help.lines.join('\n').contains(option)) << option;
}

// Refusals keep exit code 2 and say what is wrong on the first line, the usage after it.
TEST(ProgramCommandLine, RefusedCommandLinesNameTheWord) {
  // Each pair is a refused command line and the exact first line of stderr; stdout must stay empty
  // and the second stderr line must be the usage.
  const std::pair<QStringList, QString> cases[] = {
      {{"--headless", "--bogus"}, "qd47-test: unknown option --bogus"},
      {{"--headless", "-x"}, "qd47-test: Unknown option 'x'."},
      {{"--all-pages=1"}, "qd47-test: Unexpected value after '--all-pages'."},
      {{"--headless", "--"}, "qd47-test: unknown option --"},
      {{"--headless", "dump", "--tcp"}, "qd47-test: --tcp needs a value"},
  };
  for (const auto& [args, firstLine] : cases) {
    const ProgramRun run = RunProgram(args);
    EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString();
    EXPECT_TRUE(run.lines.isEmpty()) << args.join(' ').toStdString();
    // section('\n', n, n) takes the single line n, counting from 0.
    EXPECT_EQ(run.err.section('\n', 0, 0), firstLine);
    EXPECT_EQ(run.err.section('\n', 1, 1), "Usage: qd47-test [options] [steps...]");
  }
}

// The dump's bytes are what scripts read: a typed text comes back escaped as
// it always was, a step's word that looks like an option is typed, and
// options may follow the steps.
TEST(ProgramCommandLine, DumpKeepsTheBytesOfTypedTexts) {
  const std::pair<QString, QString> cases[] = {
      {"--trace", R"("1165": {"kind": "edit", "text": "--trace", "visible": true, "enabled": true})"},
      {QString::fromUtf8("x\"\\\t\b\f\x01é한\r\n/"),
       QString::fromUtf8(R"("1165": {"kind": "edit", "text": "x\"\\\t\u0008\u000c\u0001é한\r\n/", "visible": true, )"
                         R"("enabled": true})")},
  };
  for (const auto& [typed, member] : cases) {
    // --tcp is given without a port and --headless comes after the steps; the run must still
    // succeed and print only the dump.
    const ProgramRun run = RunProgram({"--tcp", "127.0.0.1", "text", "1165", typed, "dump", "--headless"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_EQ(run.lines.size(), 1) << "no trace lines: " << run.lines.join('\n').toStdString();
    EXPECT_TRUE(run.lines[0].contains(member)) << run.lines[0].toStdString();
  }
}

// Without X11 or Wayland the dialog cannot show: the program says so in one
// line and how to go on, and ends with a failure, not with Qt's abort.
TEST(ProgramCommandLine, NoDisplayIsOneLineAndAFailure) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
  const ProgramRun run = RunProgram({"--all-pages"}, env);
  // Exit code 1 marks the missing display and keeps it apart from the 2 of a refused command line.
  EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
  EXPECT_EQ(run.err.trimmed().count('\n'), 0) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains("--headless")) << run.err.toStdString();
  // --headless needs no display.
  EXPECT_EQ(RunProgram({"--headless", "dump"}, env).exitCode, 0);
}

TEST(ProgramCommandLine, ScreenshotIsAPngOfTheDialog) {
  QTemporaryDir dir;
  const QString file = dir.filePath("dialog.png");
  const ProgramRun run = RunProgram({"--headless", "screenshot", file});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  QImage image;
  ASSERT_TRUE(image.load(file, "PNG"));
  CQD47_TESTDlg dlg;
  // The PNG must have the size reported by a dialog built inside the test process, so the
  // screenshot is the whole dialog and not a part of it.
  EXPECT_EQ(image.size(), dlg.TemplateSize());
}

}  // namespace

namespace {

// The same steps run twice: the line "WriteComm data: 13" must appear on stdout with --trace and
// be absent without it.
TEST(ProgramCommandLine, TraceLinesOnlyWithTrace) {
  // With the USB radio checked and no printer, a send still traces its length.
  const QStringList steps = {"--headless", "check", "1160", "click", "1016"};
  const ProgramRun quiet = RunProgram(steps);
  ASSERT_EQ(quiet.exitCode, 0) << quiet.err.toStdString();
  EXPECT_FALSE(quiet.lines.contains("WriteComm data: 13"));
  const ProgramRun traced = RunProgram(QStringList{"--trace"} + steps);
  ASSERT_EQ(traced.exitCode, 0) << traced.err.toStdString();
  EXPECT_TRUE(traced.lines.contains("WriteComm data: 13")) << traced.lines.join('\n').toStdString();
}

}  // namespace
