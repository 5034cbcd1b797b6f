// Memory of the qd47-virtual-printer program under volume: starts the program, pushes a
// volume of paper-sensor status requests (1B 76) through one link while reading the replies,
// and prints the program's resident memory before, at its peak and after the client has gone.
// A second pass writes requests without ever reading a reply, to show what a client that does
// not read costs. Prints figures; asserts nothing.
//
//   vp_memory_bench [--program PATH] [--mb N] [--link tcp|pty] [--lines] [--no-read-mb N]
//
// --lines lets the program print its decoded lines (read and thrown away here); without it
// the program runs with --quiet.

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <arpa/inet.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
  std::string program = VP_PROGRAM;
  std::size_t megabytes = 100;
  std::size_t no_read_megabytes = 16;
  std::string link = "tcp";
  bool lines = false;
};

// The program as a child process whose standard output is read, line by line, by a thread
// that keeps only the first lines (the link lines) and throws the rest away.
class Program {
 public:
  explicit Program(const Options& options) {
    int out[2];
    if (::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], 1);
      ::close(out[0]);
      ::close(out[1]);
      std::vector<std::string> args = {options.program, "--port", "0"};
      args.push_back(options.link == "tcp" ? "--no-serial" : "--no-tcp");
      if (!options.lines) args.push_back("--quiet");
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
    out_fd_ = out[0];
    reader_ = std::thread([this] { Drain(); });
  }
  ~Program() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
    if (reader_.joinable()) reader_.join();
    if (out_fd_ >= 0) ::close(out_fd_);
  }
  // The first line, waited for up to five seconds.
  std::string FirstLine() {
    for (int i = 0; i < 500 && !first_done_.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return first_line_;
  }
  long RssKb(const char* field = "VmRSS:") const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::strlen(field)));
    }
    return -1;
  }
  std::size_t OutputBytes() const { return output_bytes_.load(); }

 private:
  void Drain() {
    char buf[65536];
    std::string first;
    for (;;) {
      const ssize_t n = ::read(out_fd_, buf, sizeof buf);
      if (n <= 0) break;
      output_bytes_ += static_cast<std::size_t>(n);
      if (!first_done_) {
        first.append(buf, static_cast<std::size_t>(n));
        const std::size_t nl = first.find('\n');
        if (nl != std::string::npos) {
          first_line_ = first.substr(0, nl);
          first_done_ = true;
        }
      }
    }
    first_done_ = true;
  }
  pid_t pid_ = -1;
  int out_fd_ = -1;
  std::thread reader_;
  std::string first_line_;
  std::atomic<bool> first_done_{false};
  std::atomic<std::size_t> output_bytes_{0};
};

int Connect(const std::string& first_line, const std::string& link) {
  if (link == "tcp") {
    const std::string prefix = "listening on 127.0.0.1:";
    if (first_line.rfind(prefix, 0) != 0) return -1;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(std::stoi(first_line.substr(prefix.size()))));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return -1;
    return fd;
  }
  const std::string prefix = "serial on ";
  if (first_line.rfind(prefix, 0) != 0) return -1;
  const int fd = ::open(first_line.substr(prefix.size()).c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios tio{};
  if (fd < 0 || ::tcgetattr(fd, &tio) != 0) return -1;
  ::cfmakeraw(&tio);
  ::tcsetattr(fd, TCSANOW, &tio);
  return fd;
}

// Writes `total` bytes of status requests, reading replies meanwhile when `read_replies`.
// Without reading, stops once the program has accepted nothing for two seconds. Returns the
// bytes written.
std::size_t Push(int fd, std::size_t total, bool read_replies, std::size_t& replies) {
  std::vector<uint8_t> chunk(64 * 1024);
  for (std::size_t i = 0; i < chunk.size(); i += 2) {
    chunk[i] = 0x1B;
    chunk[i + 1] = 0x76;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  std::size_t written = 0;
  std::size_t chunk_at = 0;
  Clock::time_point last_progress = Clock::now();
  std::vector<uint8_t> in(64 * 1024);
  while (written < total) {
    pollfd p{fd, static_cast<short>(POLLOUT | (read_replies ? POLLIN : 0)), 0};
    ::poll(&p, 1, 100);
    if ((p.revents & POLLIN) != 0) {
      const ssize_t n = ::read(fd, in.data(), in.size());
      if (n > 0) replies += static_cast<std::size_t>(n);
    }
    if ((p.revents & POLLOUT) != 0) {
      const std::size_t want = std::min(chunk.size() - chunk_at, total - written);
      const ssize_t n = ::write(fd, chunk.data() + chunk_at, want);
      if (n > 0) {
        written += static_cast<std::size_t>(n);
        chunk_at = (chunk_at + static_cast<std::size_t>(n)) % chunk.size();
        last_progress = Clock::now();
      }
    }
    if ((p.revents & (POLLHUP | POLLERR)) != 0) break;
    if (!read_replies && Clock::now() - last_progress > std::chrono::seconds(2)) break;
  }
  // Collect the replies still on their way (one byte per request).
  const Clock::time_point until = Clock::now() + std::chrono::seconds(read_replies ? 30 : 0);
  while (read_replies && replies < written / 2 && Clock::now() < until) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 200) > 0) {
      const ssize_t n = ::read(fd, in.data(), in.size());
      if (n <= 0) break;
      replies += static_cast<std::size_t>(n);
    }
  }
  return written;
}

double Mb(long kb) { return kb / 1024.0; }

void Run(const Options& options, bool read_replies) {
  Program program(options);
  const std::string first = program.FirstLine();
  const int fd = Connect(first, options.link);
  if (fd < 0) {
    std::printf("could not reach the program (first line: '%s')\n", first.c_str());
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const long before = program.RssKb();
  const std::size_t volume = (read_replies ? options.megabytes : options.no_read_megabytes) << 20;
  std::size_t replies = 0;
  const Clock::time_point start = Clock::now();
  const std::size_t written = Push(fd, volume, read_replies, replies);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const long during = program.RssKb();
  ::close(fd);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const long after = program.RssKb();
  const long peak = program.RssKb("VmHWM:");
  std::printf(
      "%-4s %-14s %7.1f MB sent in %6.1f s (%6.2f MB/s), %9zu replies; RSS before %6.1f MB, "
      "at the end %7.1f MB, after close %7.1f MB, peak %7.1f MB, growth %+7.1f MB; %zu MB of lines\n",
      options.link.c_str(), read_replies ? "reading" : "never reading", written / 1048576.0, seconds,
      written / 1048576.0 / seconds, replies, Mb(before), Mb(during), Mb(after), Mb(peak), Mb(peak - before),
      program.OutputBytes() >> 20);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool has_value = i + 1 < argc;
    if (a == "--program" && has_value) {
      options.program = argv[++i];
    } else if (a == "--mb" && has_value) {
      options.megabytes = std::stoul(argv[++i]);
    } else if (a == "--no-read-mb" && has_value) {
      options.no_read_megabytes = std::stoul(argv[++i]);
    } else if (a == "--link" && has_value) {
      options.link = argv[++i];
    } else if (a == "--lines") {
      options.lines = true;
    } else {
      std::fprintf(stderr,
                   "usage: vp_memory_bench [--program PATH] [--mb N] [--no-read-mb N] [--link tcp|pty] [--lines]\n");
      return 2;
    }
  }
  ::signal(SIGPIPE, SIG_IGN);
  Run(options, true);
  if (options.no_read_megabytes > 0) Run(options, false);
  return 0;
}
