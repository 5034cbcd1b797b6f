// qd47-virtual-printer: runs the stand-in printer until SIGINT, SIGTERM or SIGHUP (or, with
// --preview, until its window is closed).

#include <signal.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QSocketNotifier>

#include "preview/PreviewWindow.h"
#include "vp/CommandLine.h"
#include "vp/JobWriter.h"
#include "vp/LineOutput.h"
#include "vp/VirtualPrinter.h"

namespace {

int Fail(const std::string& what) {
  std::fprintf(stderr, "qd47-virtual-printer: %s\n", what.c_str());
  return 1;
}

// Sets up the links the options ask for; the ready lines in `ready`, or false with `error`.
bool OpenLinks(vp::VirtualPrinter& printer, const vp::CommandLine& options, std::vector<std::string>& ready,
               std::string& error) {
  if (options.tcp) {
    printer.SetTcpIdleTimeout(options.idle_timeout);
    const uint16_t port = printer.ListenTcp(options.port);
    if (port == 0) {
      error = printer.LastError();
      return false;
    }
    ready.push_back("listening on 127.0.0.1:" + std::to_string(port));
  }
  if (options.serial) {
    const std::string path = printer.OpenPty(options.symlink_path);
    if (path.empty()) {
      error = printer.LastError();
      return false;
    }
    ready.push_back("serial on " + path);
    if (!options.symlink_path.empty()) ready.push_back("serial link " + options.symlink_path);
  }
  return true;
}

bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

// Blocks until a stop signal arrives; its number.
unsigned WaitForSignal(int signal_fd) {
  signalfd_siginfo info{};
  while (read(signal_fd, &info, sizeof info) < 0 && errno == EINTR) {
  }
  return info.ssi_signo;
}

// Runs the preview window until a stop signal arrives or the window is closed; the signal's
// number, or 0 for a closed window.
unsigned RunPreview(QApplication& app, int signal_fd) {
  unsigned signo = 0;
  QSocketNotifier notifier(signal_fd, QSocketNotifier::Read);
  QObject::connect(&notifier, &QSocketNotifier::activated, [&] {
    signo = WaitForSignal(signal_fd);
    app.quit();
  });
  app.exec();
  return signo;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto options = vp::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "qd47-virtual-printer: %s\n", error.c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(vp::CommandLine::Usage().c_str(), stdout);
    return 0;
  }

  // Block the stop signals in every thread (the link threads inherit the mask) and take
  // them from a signalfd in this thread.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  sigaddset(&stop_signals, SIGHUP);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
  signal(SIGPIPE, SIG_IGN);
  const int signal_fd = signalfd(-1, &stop_signals, SFD_CLOEXEC);
  if (signal_fd < 0) return Fail("signalfd failed");

  if (options->preview && !HasDisplay()) return Fail("--preview needs a display (DISPLAY or WAYLAND_DISPLAY)");
  std::unique_ptr<QApplication> app;
  std::unique_ptr<vp::PreviewWindow> window;
  if (options->preview) {
    app = std::make_unique<QApplication>(argc, argv);
    window = std::make_unique<vp::PreviewWindow>();
    window->show();
  }

  vp::LineOutput output(STDOUT_FILENO);
  vp::VirtualPrinter printer(options->config);
  printer.SetHistoryLimit(0);  // the program shows what arrives; it keeps nothing
  if (!options->quiet) printer.SetLineSink([&output](const std::string& line) { output.Push(line); });
  if (!options->record_path.empty()) {
    printer.SetRecordErrorSink([](const std::string& why) { Fail(why + "; recording stops here"); });
    if (!printer.RecordTo(options->record_path)) return Fail(printer.LastError());
  }
  std::unique_ptr<vp::JobWriter> jobs;
  if (!options->render_folder.empty()) {
    if (::mkdir(options->render_folder.c_str(), 0777) != 0 && errno != EEXIST) {
      return Fail("cannot make the folder " + options->render_folder + ": " + std::strerror(errno));
    }
    jobs = std::make_unique<vp::JobWriter>(options->render_folder,
                                           [&output](const std::string& line) { output.Push(line); });
    printer.SetJobSink([&jobs](vp::RenderedJob job, const std::string& link) { jobs->Write(std::move(job), link); });
  }
  std::vector<std::string> ready;
  if (!OpenLinks(printer, *options, ready, error)) {
    printer.Stop();
    return Fail(error);
  }
  output.Release(ready);

  const unsigned signo = app ? RunPreview(*app, signal_fd) : WaitForSignal(signal_fd);
  printer.Stop();
  jobs.reset();  // writes the jobs the stop finished
  output.Stop();
  if (signo != 0) {
    std::fprintf(stderr, "qd47-virtual-printer: stopped by signal %u\n", signo);
  } else {
    std::fprintf(stderr, "qd47-virtual-printer: stopped: the preview window was closed\n");
  }
  close(signal_fd);
  if (const std::string record_error = printer.RecordError(); !record_error.empty()) {
    return Fail("the record " + options->record_path + " is incomplete: " + record_error);
  }
  return 0;
}
