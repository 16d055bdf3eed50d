// Fatal errors and the allocation helpers that end the program when memory runs out.
#include "screen/fatal.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/pc.h"
#include "screen/exit_sequence.h"
#include "screen/keyboard.h"

namespace lumo {

namespace {

// The line of context for the next fatal error; empty when the program knows none.
char fatal_context_line[512];

}  // namespace

void set_fatal_context(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(fatal_context_line, sizeof fatal_context_line, format, args);
  va_end(args);
}

void clear_fatal_context() { fatal_context_line[0] = '\0'; }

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
  // The context is for the person reading the host's standard error afterwards; the
  // screen shows the message as it always has.
  if (fatal_context_line[0] != '\0') pc::dos_host_note(fatal_context_line);
  pc::Stream* err = pc::dos_stderr();
  pc::dos_fputs_prompt("\nPress any key to exit program and return to DOS...\n", err);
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
