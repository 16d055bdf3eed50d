// Running a program under a pseudo-terminal: forkpty with a fixed window size, a clean
// environment, and a read loop that never lets the program block on its output.
#include "pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace bench {

namespace {

constexpr int kRows = 25;
constexpr int kColumns = 80;
// The first byte has a long limit of its own because a program may need far longer to start than
// the pause that marks a finished update.
constexpr int kFirstByteTimeoutMs = 10000;
// The mode sequences are 5 bytes long, so 16 bytes are enough to keep the start of one that a read
// cut in two.
constexpr std::size_t kTailBytes = 16;

long long elapsed_ms(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               since)
      .count();
}

}  // namespace

PtySession::~PtySession() { stop(); }

bool PtySession::start(const std::vector<std::string>& argv, const std::string& directory,
                       std::string* error) {
  winsize size{};
  size.ws_row = kRows;
  size.ws_col = kColumns;
  const pid_t pid = forkpty(&master_, nullptr, nullptr, &size);
  if (pid < 0) {
    *error = std::string("forkpty: ") + std::strerror(errno);
    return false;
  }
  if (pid == 0) {
    // The child leaves through execve or _exit and never returns, so the parent's buffers and
    // destructors do not run twice. If either step fails, start still returns true in the parent.
    if (chdir(directory.c_str()) != 0) _exit(126);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    char term[] = "TERM=xterm-256color";
    char lang[] = "LANG=C.UTF-8";
    char path[] = "PATH=/usr/bin:/bin";
    char* env[] = {term, lang, path, nullptr};
    // execve does not search PATH, so argv[0] must be a path; a relative one is resolved after the
    // chdir.
    execve(args[0], args.data(), env);
    _exit(127);
  }
  child_ = pid;
  return true;
}

void PtySession::watch_modes(const std::string& chunk) {
  const std::string seen = tail_ + chunk;
  // The last sequence wins. With \x1b[? in the tail and 1h opening the chunk, the joined string
  // holds the whole sequence and the flag goes on.
  const auto on = seen.rfind("\x1b[?1h");
  const auto off = seen.rfind("\x1b[?1l");
  if (on != std::string::npos && (off == std::string::npos || on > off)) application_keys_ = true;
  if (off != std::string::npos && (on == std::string::npos || off > on)) application_keys_ = false;
  tail_ = seen.size() > kTailBytes ? seen.substr(seen.size() - kTailBytes) : seen;
}

void PtySession::send(const std::string& keys) {
  std::size_t sent = 0;
  while (sent < keys.size()) {
    const ssize_t n = write(master_, keys.data() + sent, keys.size() - sent);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

std::uint64_t PtySession::read_until_quiet(std::chrono::milliseconds quiet, const std::string& text,
                                           bool* saw) {
  std::uint64_t bytes = 0;
  std::string gathered;
  const auto started = std::chrono::steady_clock::now();
  auto last_output = started;
  for (;;) {
    // Worked out anew on each pass: with quiet at 20 and the last output 5 ms ago, poll waits 15
    // ms more. A negative value must not reach poll, which would take it as no limit.
    const long long wait_ms =
        bytes == 0 ? kFirstByteTimeoutMs - elapsed_ms(started) : quiet.count() - elapsed_ms(last_output);
    if (wait_ms <= 0) break;
    pollfd watch{master_, POLLIN, 0};
    const int ready = poll(&watch, 1, static_cast<int>(wait_ms));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char buffer[65536];
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) break;  // the program has ended
    const std::string chunk(buffer, static_cast<std::size_t>(n));
    watch_modes(chunk);
    if (!text.empty()) gathered += chunk;
    bytes += static_cast<std::uint64_t>(n);
    last_output = std::chrono::steady_clock::now();
  }
  if (saw != nullptr) *saw = !text.empty() && gathered.find(text) != std::string::npos;
  return bytes;
}

// The scheduler's own account of the time on a processor, in nanoseconds: finer than
// the clock ticks of /proc/PID/stat.
std::uint64_t PtySession::cpu_ns() const {
  std::ifstream stats("/proc/" + std::to_string(child_) + "/schedstat");
  std::uint64_t on_cpu = 0;
  // If the file cannot be read, the result stays 0.
  stats >> on_cpu;
  return on_cpu;
}

void PtySession::stop() {
  if (child_ > 0) {
    kill(child_, SIGTERM);
    for (int i = 0; i < 100; ++i) {
      if (waitpid(child_, nullptr, WNOHANG) == child_) {
        // With child_ at -1 a second stop, such as the destructor's, sends no signal to a pid that
        // may have been given to another process.
        child_ = -1;
        break;
      }
      // Draining the output lets a program blocked on a full terminal buffer go on and act on the
      // SIGTERM.
      read_until_quiet(std::chrono::milliseconds(10));
    }
    if (child_ > 0) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
      child_ = -1;
    }
  }
  if (master_ >= 0) {
    close(master_);
    master_ = -1;
  }
}

}  // namespace bench
