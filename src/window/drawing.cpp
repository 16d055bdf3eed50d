// The selection's accessors, drawing a page of the current document, and turning its
// leading title lines into the fixed title rows.
#include "window/drawing.h"

#include "rules/title_lines.h"
#include "window/window_geometry.h"
#include "window/window_state.h"

namespace lumo {

textpos get_sel_pos() { return win_view.sel_pos; }
void set_sel_pos(textpos p) { win_view.sel_pos = p; }
int get_sel_col() { return win_view.sel_col; }
void set_sel_col(int c) { win_view.sel_col = static_cast<std::int16_t>(c); }

void draw_page(textpos p) {
  win_clear();
  while (p != 0 && rows_left() > 0) {
    show_line(p);
    p = next_line(p);
  }
}

void fix_title_lines() {
  textpos p = win_view.top_pos;
  set_home(p);
  int count = 0;
  textpos first_scrolling = 0;  // the line after the last title line that fits
  while (p != 0) {
    if (!rules::is_title_line(line_text(p))) {
      // More title lines than the window can hold: the surplus scrolls like text.
      if (count > rules::MAX_TITLE_ROWS) p = first_scrolling;
      set_title_rows(rules::title_rows(count, false));
      set_home(p);
      return;
    }
    ++count;
    p = next_line(p);
    if (count == rules::MAX_TITLE_ROWS) first_scrolling = p;
  }
  // Every line is a title line: no title rows, and the first line stays the home line.
}

}  // namespace lumo
