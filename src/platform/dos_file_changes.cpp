// DOS file services that change a directory entry or a file's length: rename
// (int 21h function 56h), delete (41h) and setting a handle's file length.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <cstdio>
#include <string>

#include "platform/dos_devices.h"
#include "platform/dos_names.h"
#include "platform/pc.h"

namespace pc {

int dos_rename(const char* from, const char* to) {
  const std::string source = detail::resolve_dos_name(from);
  const std::string target = detail::resolve_dos_name(to);
  if (source.empty() || target.empty()) return -1;
  // Unlike DOS, an existing file of the new name is replaced, in one step: that is
  // what lets a file be rewritten beside itself and never be seen half-written.
  return std::rename(source.c_str(), target.c_str()) == 0 ? 0 : -1;
}

int dos_rewritable_beside(const char* name) {
  if (detail::is_device_name(name)) return 0;
  const std::string path = detail::resolve_dos_name(name);
  if (path.empty()) return 0;
  // Not followed: renaming over a link would put a plain file in the link's place.
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return errno == ENOENT ? 1 : 0;
  return S_ISREG(status.st_mode) ? 1 : 0;
}

int dos_unlink(const char* name) {
  const std::string path = detail::resolve_dos_name(name);
  if (path.empty()) return -1;
  return ::unlink(path.c_str()) == 0 ? 0 : -1;
}

}  // namespace pc
