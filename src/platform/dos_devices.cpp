// Device names and their host destinations. PRN and LPT1 go to the print spooler
// ("|lp") unless set otherwise; the other devices go nowhere unless set.
#include "platform/dos_devices.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

extern char** environ;

namespace pc::detail {

namespace {

struct Device {
  const char* name;
  const char* default_destination;  // null: none
};

constexpr std::array<Device, 7> DEVICES = {{
    {"PRN", "|lp"},
    {"LPT1", "|lp"},
    {"LPT2", nullptr},
    {"LPT3", nullptr},
    {"AUX", nullptr},
    {"COM1", nullptr},
    {"COM2", nullptr},
}};

const Device* find_device(const char* name) {
  if (!name) return nullptr;
  std::string upper;
  for (const char* p = name; *p; ++p) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
  if (!upper.empty() && upper.back() == ':') upper.pop_back();
  for (const Device& d : DEVICES) {
    if (upper == d.name) return &d;
  }
  return nullptr;
}

// An environment value that is set but empty means "no destination".
const char* destination_of(const Device& d) {
  const std::string variable = std::string("LUMO_") + d.name;
  const char* value = std::getenv(variable.c_str());
  if (!value) return d.default_destination;
  return *value ? value : nullptr;
}

bool is_executable_file(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The shell starts even when it then cannot find the command, so the command's
// first word is looked up on PATH beforehand, as the shell would.
bool command_exists(std::string_view command) {
  const std::size_t start = command.find_first_not_of(" \t");
  if (start == std::string_view::npos) return false;
  const std::size_t end = command.find_first_of(" \t", start);
  const std::string word(command.substr(start, end == std::string_view::npos ? end : end - start));
  if (word.find('/') != std::string::npos) return is_executable_file(word);
  const char* path_value = std::getenv("PATH");
  const std::string search = path_value ? path_value : "/usr/bin:/bin";
  std::size_t from = 0;
  while (true) {
    const std::size_t colon = search.find(':', from);
    const std::string_view dir = std::string_view(search).substr(
        from, colon == std::string::npos ? std::string_view::npos : colon - from);
    // An empty entry names the current directory. The path is built by appending, not
    // by assigning "." to a string: GCC 12 at -O2 takes that assignment for an
    // overlapping copy and warns.
    std::string candidate(dir.empty() ? std::string_view(".") : dir);
    candidate += '/';
    candidate += word;
    if (is_executable_file(candidate)) return true;
    if (colon == std::string::npos) return false;
    from = colon + 1;
  }
}

// Starts `/bin/sh -c command` reading from a new pipe. The command's own output would
// land on the reader's screen, so it goes to /dev/null unless the command redirects
// it itself. The program ignores SIGPIPE, so that a reader that goes away gives a
// write error instead of ending it; the command gets the default back.
DeviceOutput open_pipe(const char* command) {
  if (!command_exists(command)) return {};
  std::signal(SIGPIPE, SIG_IGN);
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t default_signals;
  sigemptyset(&default_signals);
  sigaddset(&default_signals, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &default_signals);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  const std::string script = std::string("exec >/dev/null 2>&1\n") + command;
  char shell[] = "/bin/sh", dash_c[] = "-c";
  char* argv[] = {shell, dash_c, const_cast<char*>(script.c_str()), nullptr};
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, "/bin/sh", &actions, &attributes, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  close(ends[0]);
  if (spawned != 0) {
    close(ends[1]);
    return {};
  }
  std::FILE* host = fdopen(ends[1], "wb");
  if (!host) {
    close(ends[1]);
    waitpid(pid, nullptr, 0);
    return {};
  }
  return {host, pid};
}

}  // namespace

bool is_device_name(const char* name) { return find_device(name) != nullptr; }

DeviceOutput open_device(const char* name) {
  const Device* device = find_device(name);
  if (!device) return {};
  const char* destination = destination_of(*device);
  if (!destination) return {};
  if (destination[0] == '|') return open_pipe(destination + 1);
  return {std::fopen(destination, "abe"), -1};
}

bool close_command(std::FILE* host, int pid) {
  const bool closed = std::fclose(host) == 0;
  int status = 0;
  pid_t waited;
  do {
    waited = waitpid(pid, &status, 0);
  } while (waited < 0 && errno == EINTR);
  return closed && waited == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace pc::detail
