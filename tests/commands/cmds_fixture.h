// Fixtures for the command tests: a one-volume library with its configuration, written
// into the current (temporary) directory, and the reader started on it.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "authoring/volume_writer.h"
#include "support/fatal_expectation.h"
#include "support/library_fixture.h"
#include "support/reader_fixture.h"
#include "support/temp_dir.h"

namespace cmds_test {

// Writes test.vol (volume 1) with one plain document "doc" holding `lines` (each ended
// by LF) and the configuration that opens it. The reader keeps its built-in colours.
inline void write_document(const std::vector<std::string>& lines) {
  testing_support::write_one_volume(
      "doc", [&](authoring::Volume& v) { testing_support::add_lines(v.add("doc", 'P'), lines); });
}

// The lines of a printout or a saved file, split at CR LF; a text that does not end
// with CR LF gets its rest as a last element.
inline std::vector<std::string> crlf_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2)
    lines.push_back(text.substr(from, at - from));
  if (from < text.size()) lines.push_back(text.substr(from));
  return lines;
}

// Runs `body` in a child process whose files may grow to at most `limit` bytes, with
// SIGXFSZ ignored so that a write past the limit fails as on a full disk, and returns
// the child's exit status: what `body` returns, or 99 when it did not end by itself.
template <typename F>
int exit_status_under_file_size_limit(rlim_t limit, F&& body) {
  const pid_t child = fork();
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    alarm(10);  // a watchdog: a child that hangs ends by SIGALRM
    const rlimit fsize = {limit, limit};
    if (setrlimit(RLIMIT_FSIZE, &fsize) != 0) std::_Exit(98);
    std::_Exit(body());
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

}  // namespace cmds_test
