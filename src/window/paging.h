// The paging commands, and the helpers that place a page.
#pragma once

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

}  // namespace lumo
