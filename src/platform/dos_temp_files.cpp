// DOS's "create temporary file" (int 21h function 5Ah) on the host: a new file of a
// name no one else has, in the host's temporary directory, removed when the PC stops.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/pc.h"

namespace pc {

namespace {

// Host paths of the files made so far. A plain object, not a function-local static, so
// that a signal handler reading it never runs its first initialisation.
std::vector<std::string> made_files;

std::vector<std::string>& temp_files() { return made_files; }

std::string temp_directory() {
  const char* dir = std::getenv("TMPDIR");
  return dir != nullptr && dir[0] != '\0' ? dir : "/tmp";
}

}  // namespace

namespace detail {

void remove_temp_files() {
  for (const std::string& path : temp_files()) ::unlink(path.c_str());
  temp_files().clear();
}

void unlink_temp_files_on_signal() {
  for (const std::string& path : temp_files()) ::unlink(path.c_str());
}

}  // namespace detail

int dos_create_temp(char* name, unsigned size) {
  // mkstemp makes the file itself, exclusively and readable by its owner alone, so no
  // other user can have it ready under the name or read what is written into it.
  std::string path = temp_directory() + "/lumo-XXXXXX";
  if (path.size() + 1 > size) return -1;
  const int host = ::mkostemp(path.data(), O_CLOEXEC);
  if (host < 0) return -1;
  const int handle = detail::adopt_host_fd(host);
  if (handle < 0) {
    ::close(host);
    ::unlink(path.c_str());
    return -1;
  }
  temp_files().push_back(path);
  std::memcpy(name, path.c_str(), path.size() + 1);
  return handle;
}

}  // namespace pc
