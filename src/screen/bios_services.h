// The BIOS video and printer services, one interrupt call each.
#pragma once

#include <cstdint>

namespace lumo {

int printer_ready();
std::uint8_t get_vmode();
void set_vmode(std::uint8_t mode);
void set_vpage(std::uint8_t page);
void set_border(std::uint8_t color);
void get_cursor(int* row, int* col);
void set_cursor(int row, int col);
// Shows the cursor (on) or turns it off by its scan lines; its place is kept either way.
void show_cursor(int on);
void clear_lines(int top, int bottom);
void clear_screen();
void clear_to_eol();
// One-line BIOS scroll of rows top..bottom (full width): up when down is 0.
void bios_scroll_line(int top, int bottom, int down);

}  // namespace lumo
