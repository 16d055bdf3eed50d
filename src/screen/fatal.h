// Fatal errors and allocation that ends the program when memory runs out.
#pragma once

#include <cstdarg>
#include <cstddef>

namespace lumo {

[[noreturn]] void fatal(const char* format, ...) __attribute__((format(printf, 1, 2)));
void* xcalloc(std::size_t count, std::size_t size);
char* xstrdup(const char* text);
// One line of context for the next fatal error, for the host's standard error only
// (the configuration file and line, the file that would not open, the document not
// found). It stays until cleared, so set it just before the call that may end the run.
void set_fatal_context(const char* format, ...) __attribute__((format(printf, 1, 2)));
void clear_fatal_context();
// Writes the formatted message and a line end to the standard error stream, as the
// fatal report and the debug pause both do.
void report_on_stderr(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

}  // namespace lumo
