// The colours file: loading and saving the colour table, and one step of a colour.
#pragma once

#include <cstdint>

namespace lumo {

void load_colors();
int save_colors();  // 1 when the file was written, 0 when it could not be created

// The colour word a dialogue entry edits after one step of its part: even entries
// step the foreground (0-15), odd entries the background (0-7), both wrapping.
std::uint16_t stepped_color(std::uint16_t word, int entry, int step);

}  // namespace lumo
