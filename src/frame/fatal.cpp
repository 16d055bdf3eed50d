// Fatal errors and the allocation helpers that end the program when memory runs out.
#include "frame/fatal.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frame/exit_sequence.h"
#include "platform/pc.h"
#include "screen/keyboard.h"

namespace lumo {

void report_on_stderr(const char* format, va_list args) {
  char message[512];
  std::vsnprintf(message, sizeof message, format, args);
  pc::Stream* err = pc::dos_stderr();
  pc::dos_fputs(message, err);
  pc::dos_fputs("\n", err);
  pc::dos_fflush(err);
}

void fatal(const char* format, ...) {
  // Written at the cursor over whatever the screen shows; a failing stream is not
  // looked at, the key wait and the exit follow regardless.
  va_list args;
  va_start(args, format);
  report_on_stderr(format, args);
  va_end(args);
  pc::Stream* err = pc::dos_stderr();
  pc::dos_fputs("\nPress any key to exit program and return to DOS...\n", err);
  pc::dos_fflush(err);
  get_key();
  exit_program_with(1);
}

void* xcalloc(std::size_t count, std::size_t size) {
  // A zero-sized request still gets a block of its own, never null.
  void* p = count == 0 || size == 0 ? std::calloc(1, 1) : std::calloc(count, size);
  if (p == nullptr) fatal("out of memory.");
  return p;
}

char* xstrdup(const char* text) {
  const std::size_t length = std::strlen(text);
  auto* copy = static_cast<char*>(xcalloc(length + 1, 1));
  std::memcpy(copy, text, length);
  return copy;
}

}  // namespace lumo
