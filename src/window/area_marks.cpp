// Marking a rectangle of the window (the selection bar, a search hit) by its
// attributes only; rows are counted from the window's first scrolling row.
#include "window/area_marks.h"

#include "screen/color_table.h"
#include "screen/screen_writer.h"
#include "window/window_state.h"

namespace lumo {

void highlight_area(int first_row, int first_col, int last_row, int last_col) {
  const int top = win_view.win_top;
  paint_attr(first_row + top, first_col, last_row + top, last_col, attr_of(ATTR_SELECT));
}

void unhighlight_area(int first_row, int first_col, int last_row, int last_col) {
  const int top = win_view.win_top;
  paint_attr(first_row + top, first_col, last_row + top, last_col, attr_of(ATTR_MAIN));
}

}  // namespace lumo
