// Fatal errors, allocation, the debug pause, the bell and the short notices.
#pragma once

#include <cstdarg>
#include <cstddef>

namespace lumo {

[[noreturn]] void fatal(const char* format, ...) __attribute__((format(printf, 1, 2)));
void* xcalloc(std::size_t count, std::size_t size);
char* xstrdup(const char* text);
void debug_show_key(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Writes the formatted message and a line end to the standard error stream, as the
// fatal report and the debug pause both do.
void report_on_stderr(const char* format, va_list args) __attribute__((format(printf, 1, 0)));
void beep();
void invalid_key();        // "Invalid key." and a beep
void invalid_selection();  // "Invalid selection." and a beep
void end_of_document();    // "End of document."

}  // namespace lumo
