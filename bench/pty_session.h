// The real program in a pseudo-terminal of 80x25: keys written to it, its output read
// (and counted) until it falls silent, and the processor time it has used so far.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace bench {

class PtySession {
 public:
  PtySession() = default;
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;
  ~PtySession();

  // Starts `argv` in `directory` with TERM=xterm-256color. False with *error set when the
  // terminal or the process cannot be made.
  bool start(const std::vector<std::string>& argv, const std::string& directory,
             std::string* error);
  // Writes `keys` as a terminal sends them, in one write.
  void send(const std::string& keys);
  // Reads until the first byte comes, then until `quiet` passes without output (or the
  // process ends). Returns the bytes read; `saw` is set when `text` was among them.
  std::uint64_t read_until_quiet(std::chrono::milliseconds quiet, const std::string& text = {},
                                 bool* saw = nullptr);
  // Processor time the process has run, user and system, in nanoseconds.
  std::uint64_t cpu_ns() const;
  // Ends the process (SIGTERM, then SIGKILL) and waits for it.
  void stop();
  // Whether the program switched the cursor keys to application mode (ESC O A...).
  bool application_cursor_keys() const { return application_keys_; }

 private:
  void watch_modes(const std::string& chunk);

  int master_ = -1;
  pid_t child_ = -1;
  bool application_keys_ = false;
  std::string tail_;  // the last bytes read, for sequences split across reads
};

}  // namespace bench
