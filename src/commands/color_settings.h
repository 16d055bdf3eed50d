// The colours file and the colour dialogue (Alt-F9).
#pragma once

#include <cstdint>

namespace lumo {

extern int cur_setting;

void load_colors();
int save_colors();  // 1 when the file was written, 0 when it could not be created
void color_dialog();
void show_setting(int entry);
void colrset(int entry);

// The colour word a dialogue entry edits after one step of its part: even entries
// step the foreground (0-15), odd entries the background (0-7), both wrapping.
std::uint16_t stepped_color(std::uint16_t word, int entry, int step);

}  // namespace lumo
