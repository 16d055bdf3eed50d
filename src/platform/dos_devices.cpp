// Device names and their host destinations. PRN and LPT1 go to the print spooler
// ("|lp") unless set otherwise; the other devices go nowhere unless set.
#include "platform/dos_devices.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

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

// popen succeeds even when the shell then cannot find the command, so the command's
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
    std::string dir = search.substr(from, colon == std::string::npos ? std::string::npos : colon - from);
    if (dir.empty()) dir = ".";
    if (is_executable_file(dir + "/" + word)) return true;
    if (colon == std::string::npos) return false;
    from = colon + 1;
  }
}

// The command's own output would land on the reader's screen, so it goes to
// /dev/null unless the command redirects it itself.
std::FILE* open_pipe(const char* command) {
  if (!command_exists(command)) return nullptr;
  // A reader that goes away must give a write error, not end the program.
  std::signal(SIGPIPE, SIG_IGN);
  const std::string script = std::string("exec >/dev/null 2>&1\n") + command;
  return popen(script.c_str(), "we");
}

}  // namespace

bool is_device_name(const char* name) { return find_device(name) != nullptr; }

std::FILE* open_device(const char* name, bool& is_pipe) {
  is_pipe = false;
  const Device* device = find_device(name);
  if (!device) return nullptr;
  const char* destination = destination_of(*device);
  if (!destination) return nullptr;
  if (destination[0] == '|') {
    is_pipe = true;
    return open_pipe(destination + 1);
  }
  return std::fopen(destination, "ab");
}

}  // namespace pc::detail
