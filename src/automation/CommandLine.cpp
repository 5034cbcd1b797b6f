#include "automation/CommandLine.h"

#include <QCommandLineParser>
#include <QFile>
#include <QRegularExpression>

// Options are QCommandLineParser's (it judges their spelling and values and
// writes the help); steps are picked out of the command line here first,
// because a step's words are taken whatever they look like, while the parser
// would read every word that starts with '-' as an option.

namespace {

struct StepShape {
  const char* name;
  int words;
};
constexpr StepShape kSteps[] = {
    {"open", 0},  {"close", 0},   {"dump", 0}, {"page", 1},       {"click", 1},  {"key", 1},
    {"check", 1}, {"uncheck", 1}, {"wait", 1}, {"screenshot", 1}, {"select", 2}, {"text", 2},
};

struct OptionShape {
  const char* shortName;  // "" for none
  const char* name;
  const char* valueName;  // "" for a switch
  const char* description;
  bool Options::*flag;  // what a switch sets; nullptr for options with a value
};
// Options with a value have long names only, so that TakeOption() knows them by name.
constexpr OptionShape kOptions[] = {
    {"h", "help", "", "Displays this help.", &Options::help},
    {"v", "version", "", "Displays the program's name and version.", &Options::version},
    {"", "all-pages", "", "Shows every page as a tab (pages 1..9 by number).", &Options::allPages},
    {"", "tcp", "HOST[:PORT]", "Presets the TCP/IP link (dotted IPv4 address, port 1470 by default); does not open it.",
     nullptr},
    {"", "serial", "PATH", "Presets the serial link: PATH becomes the last, selected port item.", nullptr},
    {"", "headless", "",
     "No window; message boxes are answered OK and printed as JSON lines; the steps run, then the program "
     "exits (0, or 2 for a step it cannot run).",
     &Options::headless},
    {"", "trace", "", "Debug trace lines on stdout.", &Options::trace},
    {"", "progress", "", "One JSON progress line a second on stderr while a page action runs.", &Options::progress},
    {"", "script", "FILE", "Steps from FILE, one per line ('#' starts a comment).", nullptr},
};

constexpr char kStepHelp[] =
    "Run in order, as a user would:\n"
    "open | close | page N | click [main:]ID | key F2..F9\n"
    "select ID N | check ID | uncheck ID | text ID STRING\n"
    "wait MS | dump | screenshot FILE";

void Describe(QCommandLineParser& parser) {
  parser.setApplicationDescription(
      QStringLiteral("Tests and sets up thermal receipt and label printers. With no arguments it is the dialog."));
  for (const OptionShape& shape : kOptions) {
    QStringList names{QLatin1String(shape.name)};
    if (*shape.shortName) names.prepend(QLatin1String(shape.shortName));
    parser.addOption(QCommandLineOption(names, QLatin1String(shape.description), QLatin1String(shape.valueName)));
  }
  parser.addPositionalArgument(QStringLiteral("steps"), QLatin1String(kStepHelp), QStringLiteral("[steps...]"));
}

// The option that a "--name" or "--name=value" word names; nullptr for any other word.
const OptionShape* LongOption(const QString& word) {
  if (!word.startsWith(QLatin1String("--"))) return nullptr;
  const QString name = word.mid(2).section(QLatin1Char('='), 0, 0);
  for (const OptionShape& shape : kOptions)
    if (name == QLatin1String(shape.name)) return &shape;
  return nullptr;
}

// The command line with its steps picked out.
struct SplitLine {
  QStringList optionWords{QStringLiteral("qd47-test")};  // the parser skips the first word, the program's name
  std::vector<Step> steps;
  std::vector<size_t> scriptAt;  // for each --script in order: how many steps come before it
};

// Moves the option at args[i] (and its value, whatever that looks like) to
// the option words. Unknown long options and missing values are refused here
// in the program's own words (so is "--", which the parser would take as the
// end of the options); the parser judges the rest (short options,
// "--name=value").
bool TakeOption(const QStringList& args, int& i, SplitLine& line, QString& error) {
  const QString& arg = args[i];
  line.optionWords << arg;
  if (!arg.startsWith(QLatin1String("--"))) return true;
  const OptionShape* option = LongOption(arg);
  if (!option) {
    error = QStringLiteral("unknown option %1").arg(arg);
    return false;
  }
  if (QLatin1String(option->name) == QLatin1String("script")) line.scriptAt.push_back(line.steps.size());
  if (!*option->valueName || arg.contains(QLatin1Char('='))) return true;
  if (i + 1 >= args.size()) {
    error = QStringLiteral("%1 needs a value").arg(arg);
    return false;
  }
  line.optionWords << args[++i];
  return true;
}

bool Split(const QStringList& args, SplitLine& line, QString& error) {
  for (int i = 0; i < args.size(); ++i) {
    const QString& arg = args[i];
    if (arg.size() > 1 && arg.startsWith(QLatin1Char('-'))) {
      if (!TakeOption(args, i, line, error)) return false;
      continue;
    }
    const int words = CommandLine::StepArity(arg);
    if (words < 0) {
      error = QStringLiteral("argument %1: unknown step \"%2\"").arg(i + 1).arg(arg);
      return false;
    }
    if (i + words >= args.size()) {
      error = QStringLiteral("argument %1: step \"%2\" needs %3 word(s)").arg(i + 1).arg(arg).arg(words);
      return false;
    }
    line.steps.push_back({arg, args.mid(i + 1, words), QStringLiteral("argument %1").arg(i + 1)});
    i += words;
  }
  return true;
}

// HOST as four decimal parts. Leading zeros stay decimal ("192.168.001.010",
// as printers print their address on a self-test page), where QHostAddress
// on its own would read "010" as octal and take short forms such as "10.1";
// QHostAddress judges each part's range. A null address when it is not one.
QHostAddress DottedIpv4(const QString& host) {
  static const QRegularExpression kPart(QStringLiteral("^[0-9]{1,3}$"));
  QStringList parts = host.split(QLatin1Char('.'));
  if (parts.size() != 4) return {};
  for (QString& part : parts) {
    if (!kPart.match(part).hasMatch()) return {};
    part = QString::number(part.toInt());
  }
  const QHostAddress address(parts.join(QLatin1Char('.')));
  return address.protocol() == QAbstractSocket::IPv4Protocol ? address : QHostAddress();
}

bool ParseTcp(const QString& value, Options& options, QString& error) {
  const int colon = value.lastIndexOf(QLatin1Char(':'));
  int port = 1470;
  if (colon >= 0) {
    bool ok = false;
    port = value.mid(colon + 1).toInt(&ok);
    if (!ok || port < 1 || port > 65535) {
      error = QStringLiteral("--tcp: bad port in \"%1\"").arg(value);
      return false;
    }
  }
  const QString host = colon < 0 ? value : value.left(colon);
  const QHostAddress address = DottedIpv4(host);
  if (address.isNull()) {
    error = QStringLiteral("--tcp: \"%1\" is not a dotted IPv4 address").arg(host);
    return false;
  }
  // A later --tcp replaces an earlier one, port included.
  options.tcpHost = address;
  options.tcpPort = port;
  return true;
}

bool ParseSerial(const QString& path, Options& options, QString& error) {
  // An empty path (a script's unset variable) must not fall back to the first port.
  if (path.isEmpty()) {
    error = QStringLiteral("--serial: the path is empty");
    return false;
  }
  options.serialPath = path;
  return true;
}

bool ReadScript(const QString& fileName, std::vector<Step>& steps, QString& error) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) {
    error = QStringLiteral("--script: cannot read %1: %2").arg(fileName, file.errorString());
    return false;
  }
  return CommandLine::ParseScript(QString::fromUtf8(file.readAll()), fileName, steps, error);
}

// The steps of the command line with each --script's steps in its place.
bool MergeScripts(const SplitLine& line, const QStringList& scripts, std::vector<Step>& steps, QString& error) {
  size_t next = 0;
  for (size_t s = 0; s < line.scriptAt.size() && s < static_cast<size_t>(scripts.size()); ++s) {
    for (; next < line.scriptAt[s]; ++next) steps.push_back(line.steps[next]);
    if (!ReadScript(scripts[static_cast<qsizetype>(s)], steps, error)) return false;
  }
  steps.insert(steps.end(), line.steps.begin() + static_cast<std::ptrdiff_t>(next), line.steps.end());
  return true;
}

}  // namespace

int CommandLine::StepArity(const QString& name) {
  for (const StepShape& shape : kSteps)
    if (name == QLatin1String(shape.name)) return shape.words;
  return -1;
}

bool CommandLine::Parse(const QStringList& args, Options& options, QString& error) {
  SplitLine line;
  if (!Split(args, line, error)) return false;
  QCommandLineParser parser;
  Describe(parser);
  if (!parser.parse(line.optionWords)) {
    error = parser.errorText();
    return false;
  }
  for (const OptionShape& shape : kOptions)
    if (shape.flag && parser.isSet(QLatin1String(shape.name))) options.*shape.flag = true;
  for (const QString& value : parser.values(QStringLiteral("tcp")))
    if (!ParseTcp(value, options, error)) return false;
  for (const QString& path : parser.values(QStringLiteral("serial")))
    if (!ParseSerial(path, options, error)) return false;
  return MergeScripts(line, parser.values(QStringLiteral("script")), options.steps, error);
}

bool CommandLine::ParseScript(const QString& text, const QString& fileName, std::vector<Step>& steps, QString& error) {
  const QStringList lines = text.split(QLatin1Char('\n'));
  for (int n = 0; n < lines.size(); ++n) {
    QString line = lines[n];
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    const QString origin = QStringLiteral("%1:%2").arg(fileName).arg(n + 1);
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#'))) continue;
    const QString name = trimmed.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    const int words = StepArity(name);
    if (words < 0) {
      error = QStringLiteral("%1: unknown step \"%2\"").arg(origin, name);
      return false;
    }
    QStringList parts;
    if (name == QLatin1String("text")) {
      // text ID STRING: the string is the rest of the line after one blank.
      static const QRegularExpression kText(QStringLiteral("^\\s*text\\s+(\\S+)(?: (.*))?$"));
      const QRegularExpressionMatch match = kText.match(line);
      if (!match.hasMatch()) {
        error = QStringLiteral("%1: step \"text\" needs an ID").arg(origin);
        return false;
      }
      parts << match.captured(1) << match.captured(2);
    } else {
      // Anything after a blank and '#' is a comment.
      QString body = trimmed;
      const int hash = body.indexOf(QRegularExpression(QStringLiteral("\\s#")));
      if (hash >= 0) body = body.left(hash);
      parts = body.split(QLatin1Char(' '), Qt::SkipEmptyParts).mid(1);
      if (parts.size() != words) {
        error = QStringLiteral("%1: step \"%2\" takes %3 word(s)").arg(origin, name).arg(words);
        return false;
      }
    }
    steps.push_back({name, parts, origin});
  }
  return true;
}

QString CommandLine::Usage() {
  QCommandLineParser parser;
  Describe(parser);
  // Qt names the program after argv[0], or "<executable_name>" before there is an application object.
  const QString help = parser.helpText();
  return QStringLiteral("Usage: qd47-test [options] [steps...]\n") + help.mid(help.indexOf(QLatin1Char('\n')) + 1);
}
