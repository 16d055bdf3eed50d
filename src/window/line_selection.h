// Line mode's selection: the choice lines before and after a line, and the line bar.
#pragma once

#include "store/text_buffers.h"

namespace lumo {

textpos next_choice(textpos p);
textpos prev_choice(textpos p);
int paint_bar(textpos p, int on);
void select_line(textpos p);
void unselect_line(textpos p);

}  // namespace lumo
