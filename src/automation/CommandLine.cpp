#include "automation/CommandLine.h"

#include <QFile>
#include <QRegularExpression>

namespace {

struct StepShape {
  const char* name;
  int words;
};
constexpr StepShape kSteps[] = {
    {"open", 0},  {"close", 0},   {"dump", 0},    {"page", 1},   {"click", 1}, {"key", 1},
    {"check", 1}, {"uncheck", 1}, {"wait", 1},    {"screenshot", 1}, {"select", 2}, {"text", 2},
};

bool ParseTcp(const QString& value, Options& options, QString& error) {
  const int colon = value.lastIndexOf(QLatin1Char(':'));
  options.tcpHost = colon < 0 ? value : value.left(colon);
  if (colon >= 0) {
    bool ok = false;
    options.tcpPort = value.mid(colon + 1).toInt(&ok);
    if (!ok || options.tcpPort < 1 || options.tcpPort > 65535) {
      error = QStringLiteral("--tcp: bad port in \"%1\"").arg(value);
      return false;
    }
  }
  static const QRegularExpression kDotted(QStringLiteral("^(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})$"));
  const QRegularExpressionMatch match = kDotted.match(options.tcpHost);
  bool valid = match.hasMatch();
  for (int i = 1; valid && i <= 4; ++i) valid = match.captured(i).toInt() <= 255;
  if (!valid) error = QStringLiteral("--tcp: \"%1\" is not a dotted IPv4 address").arg(options.tcpHost);
  return valid;
}

bool ReadScript(const QString& fileName, Options& options, QString& error) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) {
    error = QStringLiteral("--script: cannot read %1: %2").arg(fileName, file.errorString());
    return false;
  }
  return CommandLine::ParseScript(QString::fromUtf8(file.readAll()), fileName, options.steps, error);
}

}  // namespace

int CommandLine::StepArity(const QString& name) {
  for (const StepShape& shape : kSteps)
    if (name == QLatin1String(shape.name)) return shape.words;
  return -1;
}

bool CommandLine::Parse(const QStringList& args, Options& options, QString& error) {
  for (int i = 0; i < args.size(); ++i) {
    const QString& arg = args[i];
    auto value = [&](QString& out) {
      if (i + 1 >= args.size()) {
        error = QStringLiteral("%1 needs a value").arg(arg);
        return false;
      }
      out = args[++i];
      return true;
    };
    QString text;
    if (arg == QLatin1String("--all-pages")) {
      options.allPages = true;
    } else if (arg == QLatin1String("--headless")) {
      options.headless = true;
    } else if (arg == QLatin1String("--trace")) {
      options.trace = true;
    } else if (arg == QLatin1String("--progress")) {
      options.progress = true;
    } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
      options.help = true;
    } else if (arg == QLatin1String("--version")) {
      options.version = true;
    } else if (arg == QLatin1String("--tcp")) {
      if (!value(text) || !ParseTcp(text, options, error)) return false;
    } else if (arg == QLatin1String("--serial")) {
      if (!value(options.serialPath)) return false;
      // An empty path (a script's unset variable) must not fall back to the first port.
      if (options.serialPath.isEmpty()) {
        error = QStringLiteral("--serial: the path is empty");
        return false;
      }
    } else if (arg == QLatin1String("--script")) {
      if (!value(text) || !ReadScript(text, options, error)) return false;
    } else if (arg.startsWith(QLatin1String("--"))) {
      error = QStringLiteral("unknown option %1").arg(arg);
      return false;
    } else {
      const int words = StepArity(arg);
      if (words < 0) {
        error = QStringLiteral("argument %1: unknown step \"%2\"").arg(i + 1).arg(arg);
        return false;
      }
      if (i + words >= args.size()) {
        error = QStringLiteral("argument %1: step \"%2\" needs %3 word(s)").arg(i + 1).arg(arg).arg(words);
        return false;
      }
      options.steps.push_back({arg, args.mid(i + 1, words), QStringLiteral("argument %1").arg(i + 1)});
      i += words;
    }
  }
  return true;
}

bool CommandLine::ParseScript(const QString& text, const QString& fileName, std::vector<Step>& steps,
                              QString& error) {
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
  return QStringLiteral(
      "qd47-test [options] [steps...]\n"
      "Options:\n"
      "  --all-pages        show every page as a tab (pages 1..9 by number)\n"
      "  --version          print the program's name and version\n"
      "  --tcp HOST[:PORT]  preset the TCP/IP link (dotted IPv4, port 1470 by default); does not open it\n"
      "  --serial PATH      preset the serial link: PATH becomes the last, selected port item\n"
      "  --headless         no window; message boxes are answered OK and printed as JSON lines;\n"
      "                     the steps run, then the program exits (0, or 2 for a step it cannot run)\n"
      "  --trace            debug trace lines on stdout\n"
      "  --progress         while a job runs, one JSON progress line per second on stderr\n"
      "  --script FILE      steps from FILE, one per line ('#' starts a comment)\n"
      "Steps:\n"
      "  open | close | page N | click [main:]ID | key F2..F9 | select ID N | check ID | uncheck ID\n"
      "  text ID STRING | wait MS | dump | screenshot FILE\n");
}
