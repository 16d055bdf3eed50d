// Fatal errors and allocation that ends the program when memory runs out.
#pragma once

#include <cstdarg>
#include <cstddef>

namespace lumo {

[[noreturn]] void fatal(const char* format, ...) __attribute__((format(printf, 1, 2)));
void* xcalloc(std::size_t count, std::size_t size);
char* xstrdup(const char* text);
// Writes the formatted message and a line end to the standard error stream, as the
// fatal report and the debug pause both do.
void report_on_stderr(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

}  // namespace lumo
