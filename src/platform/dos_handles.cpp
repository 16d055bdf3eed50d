// DOS file handles: unbuffered binary access to host files. Handle numbers are the
// machine's own (from 5 up, as 0-4 are DOS's standard handles), never host
// descriptors, so a stray handle cannot reach the terminal.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos_names.h"
#include "platform/machine.h"

namespace pc {

namespace {

constexpr int FIRST_HANDLE = 5;

std::vector<int>& host_fds() {  // host descriptor per handle, -1 when free
  static std::vector<int> fds;
  return fds;
}

FileReadStats read_stats;

int host_fd_of(int handle) {
  const std::vector<int>& fds = host_fds();
  const int index = handle - FIRST_HANDLE;
  if (index < 0 || index >= static_cast<int>(fds.size())) return -1;
  return fds[static_cast<std::size_t>(index)];
}

int new_handle(int host_fd) {
  std::vector<int>& fds = host_fds();
  for (std::size_t i = 0; i < fds.size(); ++i) {
    if (fds[i] < 0) {
      fds[i] = host_fd;
      return FIRST_HANDLE + static_cast<int>(i);
    }
  }
  fds.push_back(host_fd);
  return FIRST_HANDLE + static_cast<int>(fds.size() - 1);
}

// DOS opens files only; a directory name does not open, and a name the PC's file
// system could not hold is not created.
int open_host_file(const char* name, int flags) {
  if ((flags & O_CREAT) != 0 && !detail::creatable_dos_name(name)) return -1;
  const std::string path = detail::resolve_dos_name(name);
  if (path.empty()) return -1;
  const int fd = detail::open_host_path(path, flags);
  return fd < 0 ? -1 : new_handle(fd);
}

}  // namespace

namespace detail {

int open_host_path(const std::string& path, int flags) {
  // Not blocking in the open: a named pipe would otherwise hold the reader until some
  // other program opened its other end. Reads and writes block as usual afterwards.
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return -1;
  struct stat st;
  const int status = ::fcntl(fd, F_GETFL);
  if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) < 0 || fstat(fd, &st) != 0 ||
      S_ISDIR(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

int adopt_host_fd(int host_fd) { return new_handle(host_fd); }

void reset_handles() {
  for (int& fd : host_fds()) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  host_fds().clear();
}

}  // namespace detail

int dos_open(const char* name, int mode) {
  int flags;
  switch (mode) {
    case DOS_RDONLY: flags = O_RDONLY; break;
    case DOS_WRONLY: flags = O_WRONLY; break;
    case DOS_RDWR: flags = O_RDWR; break;
    default: return -1;
  }
  return open_host_file(name, flags);
}

int dos_creat(const char* name) { return open_host_file(name, O_WRONLY | O_CREAT | O_TRUNC); }

long dos_read(int fd, void* buf, unsigned count) {
  const int host = host_fd_of(fd);
  if (host < 0 || (!buf && count)) return -1;
  ssize_t got;
  do {
    got = ::read(host, buf, count);
  } while (got < 0 && errno == EINTR);
  if (got < 0) return -1;
  ++read_stats.reads;
  read_stats.bytes += got;
  return static_cast<long>(got);
}

FileReadStats file_read_stats() { return read_stats; }
void clear_file_read_stats() { read_stats = FileReadStats{}; }

long dos_write(int fd, const void* buf, unsigned count) {
  const int host = host_fd_of(fd);
  if (host < 0 || (!buf && count)) return -1;
  std::size_t done = 0;
  while (done < count) {
    const ssize_t put = ::write(host, static_cast<const char*>(buf) + done, count - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return -1;
    done += static_cast<std::size_t>(put);
  }
  return static_cast<long>(done);
}

long dos_lseek(int fd, long offset, int whence) {
  const int host = host_fd_of(fd);
  if (host < 0) return -1;
  int host_whence;
  switch (whence) {
    case DOS_SEEK_SET: host_whence = SEEK_SET; break;
    case DOS_SEEK_CUR: host_whence = SEEK_CUR; break;
    case DOS_SEEK_END: host_whence = SEEK_END; break;
    default: return -1;
  }
  const off_t at = ::lseek(host, static_cast<off_t>(offset), host_whence);
  return at < 0 ? -1 : static_cast<long>(at);
}

int dos_close(int fd) {
  const int host = host_fd_of(fd);
  if (host < 0) return -1;
  host_fds()[static_cast<std::size_t>(fd - FIRST_HANDLE)] = -1;
  return ::close(host) == 0 ? 0 : -1;
}

int dos_chsize(int fd, long size) {
  const int host = host_fd_of(fd);
  if (host < 0 || size < 0) return -1;
  int done;
  do {
    done = ::ftruncate(host, static_cast<off_t>(size));
  } while (done < 0 && errno == EINTR);
  return done == 0 ? 0 : -1;
}

}  // namespace pc

namespace pc {

std::string dos_current_directory() {
  std::string path(256, '\0');
  while (::getcwd(path.data(), path.size()) == nullptr) {
    if (errno != ERANGE || path.size() > 65536) return ".";
    path.resize(path.size() * 2);
  }
  path.resize(std::strlen(path.c_str()));
  return path;
}

}  // namespace pc
