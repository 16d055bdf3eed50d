// Drawing pages, title rows, and the selection: the line bar and link highlighting.
#pragma once

#include <cstdint>

#include "store/text_buffers.h"

namespace lumo {

using link_step_fn = std::uint32_t (*)(std::uint32_t handle);

extern textpos sel_pos;
extern std::int16_t sel_col;
extern std::int16_t hl_first;
extern std::int16_t hl_last;

textpos get_sel_pos();
void set_sel_pos(textpos p);
int get_sel_col();
void set_sel_col(int c);

void draw_page(textpos p);
void fix_title_lines();
textpos next_choice(textpos p);
textpos prev_choice(textpos p);
int paint_bar(textpos p, int on);
void select_line(textpos p);
void unselect_line(textpos p);
textpos find_link(const char* name, int* out_col);
int has_link_mark(textpos p);
void highlight_link(textpos p, int c);
void unhighlight_link(textpos p);
std::uint32_t prev_link_entry(std::uint32_t handle);
textpos step_link(textpos p, int c, int* out_col, link_step_fn f);
int move_link(link_step_fn f);
int select_first_link();
int select_last_link();
void select_link_by_name(const char* name);
int sel_on_screen();
void select_initial(textpos p);

}  // namespace lumo
