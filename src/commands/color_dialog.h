// The colour dialogue (Alt-F9).
#pragma once

namespace lumo {

void color_dialog();
void show_setting(int entry);
void colrset(int entry);

}  // namespace lumo
