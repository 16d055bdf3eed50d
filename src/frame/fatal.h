// Fatal errors, allocation, the debug pause, the bell and the short notices.
#pragma once

#include <cstddef>

namespace lumo {

[[noreturn]] void fatal(const char* format, ...) __attribute__((format(printf, 1, 2)));
void* xcalloc(std::size_t count, std::size_t size);
char* xstrdup(const char* text);
void debug_show_key(const char* format, ...) __attribute__((format(printf, 1, 2)));
void beep();
void invalid_key();        // "Invalid key." and a beep
void invalid_selection();  // "Invalid selection." and a beep
void end_of_document();    // "End of document."

}  // namespace lumo
