// The record behind a DOS stream, shared by the files that open, read and write them.
#pragma once

#include <cstdio>

#include "platform/pc.h"

namespace pc {

struct Stream {
  enum class Kind { file, pipe, console_out, console_err };
  Kind kind = Kind::file;
  std::FILE* host = nullptr;  // null for the console streams
  int command_pid = -1;       // the process reading a pipe
  bool text = true;           // CR dropped and Ctrl-Z ends input; LF written as CR LF
  bool can_read = false, can_write = false;
  bool used = false;          // some I/O happened, so its buffer is in use
  bool failed = false;        // a write or flush failed
  bool at_ctrl_z = false;     // text input stopped at Ctrl-Z
  bool closed = false;        // a console stream the program closed
};

namespace detail {
bool is_console(const Stream* s);
// Writes bytes as they are (no translation); false when they did not all go out.
bool write_raw(Stream* s, const char* bytes, std::size_t n);
}  // namespace detail

}  // namespace pc
