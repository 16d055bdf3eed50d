// Opening, flushing and closing DOS streams, the list of open streams, the two
// console streams, and the end of the process.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos_devices.h"
#include "platform/dos_names.h"
#include "platform/dos_stream.h"
#include "platform/machine.h"

namespace pc {

namespace {

std::vector<std::unique_ptr<Stream>>& open_streams() {
  static std::vector<std::unique_ptr<Stream>> streams;
  return streams;
}

// A console stream as the program finds it at start.
Stream fresh_console_stream(Stream::Kind kind) { return Stream{.kind = kind, .can_write = true}; }

Stream& console_stream(Stream::Kind kind) {
  static Stream out = fresh_console_stream(Stream::Kind::console_out);
  static Stream err = fresh_console_stream(Stream::Kind::console_err);
  return kind == Stream::Kind::console_out ? out : err;
}

struct OpenMode {
  char access = 0;  // 'r', 'w' or 'a'
  bool update = false;
  bool binary = false;
};

bool parse_mode(const char* mode, OpenMode& parsed) {
  if (!mode || mode[0] == '\0' || !std::strchr("rwa", mode[0])) return false;
  parsed.access = mode[0];
  for (const char* p = mode + 1; *p; ++p) {
    if (*p == '+') parsed.update = true;
    else if (*p == 'b') parsed.binary = true;
    else if (*p != 't') return false;
  }
  return true;
}

std::string host_mode(const OpenMode& m) {
  std::string s(1, m.access);
  if (m.update) s += '+';
  return s + "be";  // e: not inherited by the commands that devices start
}

// The open(2) flags of a stream mode, as fopen would use them.
int open_flags(const OpenMode& m) {
  const int access = m.update ? O_RDWR : (m.access == 'r' ? O_RDONLY : O_WRONLY);
  if (m.access == 'w') return access | O_CREAT | O_TRUNC;
  if (m.access == 'a') return access | O_CREAT | O_APPEND;
  return access;
}

Stream* add_stream(Stream::Kind kind, std::FILE* host, const OpenMode& m) {
  auto s = std::make_unique<Stream>();
  s->kind = kind;
  s->host = host;
  s->text = !m.binary;
  s->can_read = m.access == 'r' || m.update;
  s->can_write = m.access != 'r' || m.update;
  open_streams().push_back(std::move(s));
  return open_streams().back().get();
}

Stream* open_device_stream(const char* name, const OpenMode& m) {
  if (m.access == 'r' || m.update) return nullptr;  // the devices only take output
  const detail::DeviceOutput output = detail::open_device(name);
  if (!output.host) return nullptr;
  OpenMode write_only = m;
  write_only.access = 'a';
  const bool is_pipe = output.command_pid >= 0;
  Stream* s = add_stream(is_pipe ? Stream::Kind::pipe : Stream::Kind::file, output.host, write_only);
  s->command_pid = output.command_pid;
  return s;
}

// Ends the host side of a stream; false when a flush or the close failed (for a pipe:
// also when the command did not finish successfully).
bool close_host(Stream& s) {
  if (!s.host) return true;
  const bool flushed = std::fflush(s.host) == 0;
  bool closed;
  if (s.kind == Stream::Kind::pipe) {
    closed = detail::close_command(s.host, s.command_pid);
  } else {
    closed = std::fclose(s.host) == 0;
  }
  s.host = nullptr;
  return flushed && closed;
}

void close_every_stream() {
  auto& streams = open_streams();
  for (auto& s : streams) close_host(*s);
  streams.clear();
}

}  // namespace

namespace detail {

bool is_console(const Stream* s) {
  return s->kind == Stream::Kind::console_out || s->kind == Stream::Kind::console_err;
}

void reset_streams() {
  close_every_stream();
  for (Stream::Kind kind : {Stream::Kind::console_out, Stream::Kind::console_err})
    console_stream(kind) = fresh_console_stream(kind);
}

}  // namespace detail

Stream* dos_fopen(const char* name, const char* mode) {
  OpenMode m;
  if (!name || !*name || !parse_mode(mode, m)) return nullptr;
  if (detail::is_device_name(name)) return open_device_stream(name, m);
  // A name the PC's file system could not hold is never created (an existing file of
  // such a name still opens for reading).
  if ((open_flags(m) & O_CREAT) != 0 && !detail::creatable_dos_name(name)) return nullptr;
  const std::string path = detail::resolve_dos_name(name);
  const int fd = detail::open_host_path(path, open_flags(m));
  if (fd < 0) return nullptr;
  std::FILE* host = ::fdopen(fd, host_mode(m).c_str());
  if (!host) {
    ::close(fd);
    return nullptr;
  }
  return add_stream(Stream::Kind::file, host, m);
}

int dos_fflush(Stream* s) {
  if (!s) return DOS_EOF;
  if (!s->host) return 0;
  if (std::fflush(s->host) != 0) {
    s->failed = true;
    return DOS_EOF;
  }
  return 0;
}

int dos_fclose(Stream* s) {
  if (!s) return DOS_EOF;
  if (detail::is_console(s)) {
    s->closed = true;
    return 0;
  }
  auto& streams = open_streams();
  auto it = std::find_if(streams.begin(), streams.end(), [s](const auto& p) { return p.get() == s; });
  if (it == streams.end()) return DOS_EOF;
  const bool ok = close_host(*s);
  streams.erase(it);
  return ok ? 0 : DOS_EOF;
}

int dos_ferror(Stream* s) {
  if (!s) return 1;
  return s->failed || (s->host && std::ferror(s->host)) ? 1 : 0;
}

bool dos_setnbf(Stream* s) {
  if (!s || s->used) return false;
  if (s->host && setvbuf(s->host, nullptr, _IONBF, 0) != 0) return false;
  return true;
}

void dos_flushall() {
  for (auto& s : open_streams()) {
    if (s->can_write) dos_fflush(s.get());
  }
}

Stream* dos_stdout() { return &console_stream(Stream::Kind::console_out); }
Stream* dos_stderr() { return &console_stream(Stream::Kind::console_err); }

[[noreturn]] void dos_exit(int status) {
  close_every_stream();
  detail::remove_temp_files();
  Backend* backend = detail::machine().backend;
  if (backend) backend->exit_process(status);
  std::exit(status);
}

}  // namespace pc
