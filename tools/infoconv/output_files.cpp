// Files written safely into the output directory.
#include "output_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace infoconv {

// Works from the leaf up: for "a/b/c" with only "a" there, the call for "a/b" finds "a" and makes
// "b", then "c" is made.
bool make_output_dir(const std::string& dir, std::string* error) {
  struct stat st{};
  if (stat(dir.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return true;
    *error = dir + ": not a directory";
    return false;
  }
  const std::size_t slash = dir.find_last_of('/');
  // A slash at 0, as in "/x", has only the root above it, so the recursion ends there.
  if (slash != std::string::npos && slash > 0 && !make_output_dir(dir.substr(0, slash), error)) return false;
  // For "a/b/" the recursion has already made "a/b", so EEXIST here counts as success.
  if (mkdir(dir.c_str(), 0777) != 0 && errno != EEXIST) {
    *error = dir + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

bool write_output_file(const std::string& dir, const std::string& name, std::string_view bytes,
                       std::string* error) {
  const std::string target = dir + "/" + name;
  // The temporary name is in the target's own directory because rename cannot cross file systems.
  std::string temp = dir + "/." + name + ".XXXXXX";
  // mkstemp opens a name that did not exist, O_EXCL: nothing already there is written.
  const int fd = mkstemp(temp.data());
  if (fd < 0) {
    *error = target + ": " + std::strerror(errno);
    return false;
  }
  std::size_t done = 0;
  // write may take fewer bytes than asked, so each pass goes on from done; empty input skips the
  // loop and leaves an empty file.
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      *error = target + ": " + std::strerror(errno);
      ::close(fd);
      ::unlink(temp.c_str());
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  // The file gets the permissions an ordinary new file would.
  const mode_t mask = umask(0);
  // The mask can only be read by setting it, so it is put back at once.
  umask(mask);
  // mkstemp creates the file as 0600; with a mask of 022 this makes it 0644.
  fchmod(fd, 0666 & ~mask);
  // A write error may show only at close, and then the rename is skipped and the old target stays.
  if (::close(fd) != 0 || std::rename(temp.c_str(), target.c_str()) != 0) {
    *error = target + ": " + std::strerror(errno);
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace infoconv
