// The inline-code text writer: text at the cursor, with its highlight, blank and
// escape codes interpreted.
#pragma once

#include <cstddef>

namespace lumo {

void scr_puts(const char* text);
void scr_putc(int c);
// scr_puts of at most `length` bytes of text that writes no cell right of column
// last_col; the window writes its document lines with it (last_col 79).
void scr_puts_clipped(const char* text, std::size_t length, int last_col);

}  // namespace lumo
