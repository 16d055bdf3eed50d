// The one-line movement commands: scrolling, and moving the selection up and down.
#pragma once

#include "window/link_highlight.h"

namespace lumo {

void scroll_fwd();
void scroll_back();
void line_down();
void line_up();
void link_key(link_step_fn step, void (*scroll)());
void key_down();
void key_up();

}  // namespace lumo
