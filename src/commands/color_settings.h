// The colours file and the colour dialogue (Alt-F9).
#pragma once

namespace lumo {

extern int cur_setting;

void load_colors();
int save_colors();  // 1 when the file was written, 0 when it could not be created
void color_dialog();
void show_setting(int entry);
void colrset(int entry);

}  // namespace lumo
