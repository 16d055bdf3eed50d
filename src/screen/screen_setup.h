// The video set-up at start, its undoing at exit, and the border colour.
#pragma once

namespace lumo {

void screen_init();
void screen_restore();
void apply_border();

}  // namespace lumo
