// qd47-test: the printer test utility. With no arguments it is the dialog;
// options and steps are described by --help.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "QD47_TESTApp.h"
#include "automation/CommandLine.h"

namespace {

// The dialog needs a window system; Qt would otherwise abort with several lines of its own.
bool HasDisplay() {
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
    if (!qEnvironmentVariableIsEmpty(name)) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  QStringList args;
  for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  Options options;
  QString error;
  if (!CommandLine::Parse(args, options, error)) {
    std::fprintf(stderr, "qd47-test: %s\n%s", error.toLocal8Bit().constData(),
                 CommandLine::Usage().toLocal8Bit().constData());
    return 2;
  }
  if (options.version) {
    std::printf("qd47-test %s\n", QD47_VERSION);
    return 0;
  }
  if (options.help) {
    std::printf("%s", CommandLine::Usage().toLocal8Bit().constData());
    return 0;
  }
  if (options.headless) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (!HasDisplay()) {
    std::fprintf(stderr,
                 "qd47-test: no display (neither DISPLAY nor WAYLAND_DISPLAY is set): use --headless for scripted "
                 "runs, or start the dialog under a virtual X server such as xvfb-run\n");
    return 1;
  }
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
    // Qt wants a private runtime directory; make one rather than print a warning.
    const std::string dir = "/tmp/qd47-runtime-" + std::to_string(::getuid());
    ::mkdir(dir.c_str(), 0700);
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(dir));
  }
  CQD47_TESTApp app(argc, argv, options);
  app.InitInstance();
  return app.ExitCode();
}
