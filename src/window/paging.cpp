// The page keys (PgDn, PgUp, Home, End), Space and Tab, and the helpers that find
// where a page must start.
#include "window/paging.h"

#include "links/document_loader.h"
#include "screen/message_line.h"
#include "screen/notices.h"
#include "screen/stop_key.h"
#include "window/drawing.h"
#include "window/line_selection.h"
#include "window/link_highlight.h"
#include "window/movement.h"
#include "window/reading_restart.h"
#include "window/window_geometry.h"
#include "window/window_state.h"

namespace lumo {

namespace {

// The rows of the scrolling part: one page.
int page_rows() { return win_view.win_bottom - win_view.win_top + 1; }

// After a redraw: paint the selected link again if it is still on the screen, else
// choose a selection from the top (from = 0) or the bottom (from = -1).
void reselect_after_redraw(textpos from) {
  if (kind_is_links() && win_view.sel_pos != 0 && sel_on_screen())
    highlight_link(win_view.sel_pos, win_view.sel_col);
  else
    select_initial(from);
}

}  // namespace

textpos back_lines(int n, textpos p) {
  textpos result = p;
  for (int i = 0; i < n; ++i) {
    const textpos q = prev_line(p);
    result = q;
    if (q == 0 || p == win_view.home_pos) break;
    p = q;
  }
  return result;
}

textpos page_around(textpos p) {
  win_clear();
  const int rows = rows_left();
  // Half a page down, rounded up, but never so far that p itself would leave a page
  // of this many rows (which matters only for a page of a single row).
  int moved = 0;
  for (int k = rows; k > 0 && moved < rows - 1; k -= 2) {
    const textpos q = next_line(p);
    if (q == 0) break;
    p = q;
    ++moved;
  }
  return next_line(back_lines(rows, p));
}

// Pages overlap by one line; a page of a single row (a window all but filled by
// title rows) still moves by one line instead of standing still.
void key_pgdn() {
  if (!at_end()) {
    draw_page(page_rows() > 1 ? win_view.bottom_pos : next_line(win_view.bottom_pos));
    reselect_after_redraw(0);
  }
  if (at_end()) end_of_document();
}

void key_pgup() {
  if (at_home()) return;
  const int rows = page_rows() > 1 ? page_rows() : 2;
  draw_page(next_line(back_lines(rows, win_view.top_pos)));
  reselect_after_redraw(-1);
}

void key_home() {
  reading_restarted();
  set_sel_pos(0);
  set_title_rows(0);
  draw_page(next_line(0));
  fix_title_lines();
  select_initial(0);
}

void show_from_line(std::uint32_t n) {
  textpos p = next_line(0);
  for (std::uint32_t i = 1; i < n && p != 0; ++i) p = next_line(p);
  if (p == 0 || p <= win_view.home_pos) return;
  reading_restarted();
  set_sel_pos(0);
  draw_page(p);
  select_initial(prev_line(p));
}

void key_end() {
  // Finding the end may read the whole document; a key stops it, and the page stays
  // as it was.
  start_long_scan();
  if (!find_text_end(long_scan_stopped)) {
    show_message("End stopped by user.");
    return;
  }
  draw_page(next_line(back_lines(page_rows() + 1, 0)));
  select_initial(-1);
  end_of_document();
}

void key_space() {
  if (kind_is_links()) {
    if (win_view.sel_pos != 0) {
      scroll_fwd();
      if (sel_on_screen()) return;
      if (!select_first_link()) set_sel_pos(0);
    } else {
      scroll_fwd();
      if (has_link_mark(win_view.bottom_pos)) select_first_link();
    }
  } else if (kind_has_choices()) {
    if (win_view.sel_pos != 0 && win_view.sel_pos == win_view.top_pos) unselect_line(win_view.sel_pos);
    scroll_fwd();
    if (win_view.sel_pos == 0) select_initial(0);
  } else {
    scroll_fwd();
  }
}

void key_tab() {
  if (kind_is_links()) {
    if (win_view.sel_pos != 0) {
      scroll_back();
      if (sel_on_screen()) return;
      if (!select_last_link()) set_sel_pos(0);
    } else {
      scroll_back();
      if (has_link_mark(win_view.top_pos)) select_last_link();
    }
  } else if (kind_has_choices()) {
    if (win_view.sel_pos != 0 && win_view.sel_pos == win_view.bottom_pos) unselect_line(win_view.sel_pos);
    scroll_back();
    if (win_view.sel_pos == 0) select_line(prev_choice(0));
  } else {
    scroll_back();
  }
}

}  // namespace lumo
