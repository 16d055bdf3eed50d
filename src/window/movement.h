// The movement and paging commands, and the helpers that place a page.
#pragma once

#include "store/text_buffers.h"
#include "window/drawing.h"

namespace lumo {

void scroll_fwd();
void scroll_back();
void line_down();
void line_up();
void link_key(link_step_fn step, void (*scroll)());
void key_down();
void key_up();
void key_pgdn();
void key_pgup();
void key_home();
void key_end();
void key_space();
void key_tab();
textpos back_lines(int n, textpos p);
textpos page_around(textpos p);

}  // namespace lumo
