// Marking a rectangle of the window by its attributes only (the selection bar, a
// search hit); rows are counted from the window's first scrolling row.
#pragma once

namespace lumo {

void highlight_area(int first_row, int first_col, int last_row, int last_col);
void unhighlight_area(int first_row, int first_col, int last_row, int last_col);

}  // namespace lumo
