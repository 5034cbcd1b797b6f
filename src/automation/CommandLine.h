#pragma once
// The program's command line: options that preset the dialog and a list of
// steps that act on it as a user would (see Usage()).
#include <QHostAddress>
#include <QString>
#include <QStringList>
#include <vector>

struct Step {
  QString name;      // open, close, page, click, key, select, check, uncheck, text, wait, dump, screenshot
  QStringList args;  // the step's fixed number of words (text: ID and STRING)
  QString origin;    // where it came from, for error messages ("argument 3", "script.txt:7")
};

struct Options {
  bool allPages = false;
  bool headless = false;
  bool trace = false;
  bool progress = false;  // JSON progress lines on stderr while a job runs
  bool help = false;
  bool version = false;
  QHostAddress tcpHost;  // null: no preset
  int tcpPort = 1470;
  QString serialPath;  // empty: no preset
  std::vector<Step> steps;
};

class CommandLine {
 public:
  // Parses the arguments after the program name. Steps may come before,
  // between and after options; each step takes its fixed number of words
  // whatever they look like ("text 1118 --x" types "--x"). On failure returns
  // false with a one-line reason in error. --script files are read here, and
  // their steps take the place of the --script option among the others.
  static bool Parse(const QStringList& args, Options& options, QString& error);
  // Parses the steps of a script: one per line, '#' at the start of a line
  // (or after blanks) starts a comment; the STRING of a text step is the
  // rest of its line, taken as it is.
  static bool ParseScript(const QString& text, const QString& fileName, std::vector<Step>& steps, QString& error);
  // Number of words each step takes; -1 for an unknown step.
  static int StepArity(const QString& name);
  // The --help text: usage line, every option, the steps.
  static QString Usage();
};
