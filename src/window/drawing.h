// Drawing pages and title rows, and the selection's position as other folders see it.
#pragma once

#include "store/text_buffers.h"

namespace lumo {

textpos get_sel_pos();
void set_sel_pos(textpos p);
int get_sel_col();
void set_sel_col(int c);

void draw_page(textpos p);
void fix_title_lines();

}  // namespace lumo
