// qd47-virtual-printer: runs the stand-in printer until SIGINT or SIGTERM.

#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "vp/CommandLine.h"
#include "vp/VirtualPrinter.h"

namespace {

// Token lines that arrive before the link lines are printed wait here, so that scripts
// always find the link lines first.
std::mutex g_output_mutex;  // protects the two below and stdout
bool g_links_printed = false;
std::vector<std::string> g_early_lines;

void PrintLine(const std::string& line) {
  std::lock_guard lock(g_output_mutex);
  if (!g_links_printed) {
    g_early_lines.push_back(line);
    return;
  }
  std::fputs(line.c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void ReleaseEarlyLines() {
  std::lock_guard lock(g_output_mutex);
  g_links_printed = true;
  for (const std::string& line : g_early_lines) std::printf("%s\n", line.c_str());
  g_early_lines.clear();
  std::fflush(stdout);
}

int Fail(const std::string& what) {
  std::fprintf(stderr, "qd47-virtual-printer: %s\n", what.c_str());
  return 1;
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
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
  signal(SIGPIPE, SIG_IGN);
  const int signal_fd = signalfd(-1, &stop_signals, SFD_CLOEXEC);
  if (signal_fd < 0) return Fail("signalfd failed");

  vp::VirtualPrinter printer(options->config);
  if (!options->quiet) printer.SetLineSink(PrintLine);
  if (!options->record_path.empty() && !printer.RecordTo(options->record_path)) return Fail(printer.LastError());
  {
    std::lock_guard lock(g_output_mutex);
    if (options->tcp) {
      const uint16_t port = printer.ListenTcp(options->port);
      if (port == 0) return Fail(printer.LastError());
      std::printf("listening on 127.0.0.1:%u\n", port);
      std::fflush(stdout);
    }
    if (options->serial) {
      const std::string path = printer.OpenPty(options->symlink_path);
      if (path.empty()) return Fail(printer.LastError());
      std::printf("serial on %s\n", path.c_str());
      if (!options->symlink_path.empty()) std::printf("serial link %s\n", options->symlink_path.c_str());
      std::fflush(stdout);
    }
  }
  ReleaseEarlyLines();

  signalfd_siginfo info{};
  while (read(signal_fd, &info, sizeof info) < 0 && errno == EINTR) {
  }
  printer.Stop();
  std::fprintf(stderr, "qd47-virtual-printer: stopped by signal %u\n", info.ssi_signo);
  close(signal_fd);
  return 0;
}
