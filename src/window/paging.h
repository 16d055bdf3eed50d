// The paging commands, and the helpers that place a page.
#pragma once

#include <cstdint>

#include "store/text_buffers.h"

namespace lumo {

void key_pgdn();
void key_pgup();
void key_home();
void key_end();
void key_space();
void key_tab();
textpos back_lines(int n, textpos p);
textpos page_around(textpos p);
// Shows the current document from its line n (1 = the first line of its text) down,
// below its title rows, and selects from there; a line at or above the home line, or
// past the end, leaves the document shown from its start. For links that land inside
// their target.
void show_from_line(std::uint32_t n);

}  // namespace lumo
