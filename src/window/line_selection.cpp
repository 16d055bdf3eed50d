// Line mode: finding choice lines on the screen and the selection bar across them.
#include "window/line_selection.h"

#include "links/text_conventions.h"
#include "rules/choice_lines.h"
#include "window/area_marks.h"
#include "window/window_geometry.h"
#include "window/window_state.h"

namespace lumo {

// Both steps end on passing the edge of the screen, or the end of the text, not only
// on meeting the edge line: a file changed under the reader can leave top_pos and
// bottom_pos where no line of the new text begins, and an exact comparison would then
// never hold.
textpos next_choice(textpos p) {
  for (;;) {
    if (p >= win_view.bottom_pos) return 0;
    p = p != 0 ? next_line(p) : win_view.top_pos;
    if (p == 0 || p > win_view.bottom_pos) return 0;
    if (is_choice_line(p)) return p;
  }
}

textpos prev_choice(textpos p) {
  for (;;) {
    if (p == win_view.top_pos) return 0;
    p = p != 0 ? prev_line(p) : win_view.bottom_pos;
    if (p == 0 || p < win_view.top_pos) return 0;
    if (is_choice_line(p)) return p;
  }
}

int paint_bar(textpos p, int on) {
  const int row = screen_row_of(p);
  if (row >= 0) {
    if (on)
      highlight_area(row, rules::SELECTION_BAR_FIRST_COL, row, rules::SELECTION_BAR_LAST_COL);
    else
      unhighlight_area(row, rules::SELECTION_BAR_FIRST_COL, row, rules::SELECTION_BAR_LAST_COL);
  }
  return row;
}

void select_line(textpos p) { win_view.sel_pos = paint_bar(p, 1) >= 0 ? p : 0; }

void unselect_line(textpos p) {
  paint_bar(p, 0);
  win_view.sel_pos = 0;
}

}  // namespace lumo
