// Link mode's selection: finding link marks on the screen, painting the selected link,
// and stepping through the link table to the next or previous mark shown.
#pragma once

#include <cstdint>

#include "store/text_buffers.h"

namespace lumo {

using link_step_fn = std::uint32_t (*)(std::uint32_t handle);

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
