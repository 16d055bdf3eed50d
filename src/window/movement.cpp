// The one-line moves: scrolling by a line, and the arrow keys in line mode, link mode
// and plain documents. None of them redraws the window.
#include "window/movement.h"

#include "links/document_loader.h"
#include "links/link_table.h"
#include "screen/notices.h"
#include "window/drawing.h"
#include "window/line_selection.h"
#include "window/link_highlight.h"
#include "window/window_geometry.h"
#include "window/window_state.h"

namespace lumo {

void scroll_fwd() {
  if (!at_end()) {
    win_scroll_up();
    show_line(next_line(win_view.bottom_pos));
  }
  if (at_end()) end_of_document();
}

void scroll_back() {
  if (at_home()) return;
  win_scroll_down();
  show_line(prev_line(win_view.top_pos));
}

namespace {

// Moves the bar from cur to the given choice line, or leaves it on cur (which stays
// selected only while it is on the screen).
void move_bar(textpos cur, textpos target) {
  if (target != 0) {
    unselect_line(cur);
    select_line(target);
  } else {
    select_line(cur);
  }
}

}  // namespace

void line_down() {
  const textpos cur = win_view.sel_pos;
  if (cur == 0) {
    scroll_fwd();
    select_line(prev_choice(0));
    return;
  }
  const textpos n = next_choice(cur);
  if (n != 0) {
    move_bar(cur, n);
    return;
  }
  scroll_fwd();
  move_bar(cur, next_choice(cur));
}

void line_up() {
  const textpos cur = win_view.sel_pos;
  if (cur == 0) {
    scroll_back();
    select_line(next_choice(0));
    return;
  }
  const textpos n = prev_choice(cur);
  if (n != 0) {
    move_bar(cur, n);
    return;
  }
  scroll_back();
  move_bar(cur, prev_choice(cur));
}

void link_key(link_step_fn step, void (*scroll)()) {
  if (win_view.sel_pos != 0) {
    if (move_link(step)) return;
    // No link that way on the screen: one line on, and the selection follows the
    // table from its link if that is still on the screen. A selection that has
    // scrolled away is dropped; the next press takes up a mark from the edge rows.
    scroll();
    if (sel_on_screen())
      move_link(step);
    else
      set_sel_pos(0);
    return;
  }
  scroll();
  if (has_link_mark(win_view.top_pos) || has_link_mark(win_view.bottom_pos)) select_first_link();
}

void key_down() {
  if (kind_has_choices())
    line_down();
  else if (kind_is_links())
    link_key(next_link_entry, scroll_fwd);
  else
    scroll_fwd();
}

void key_up() {
  if (kind_has_choices())
    line_up();
  else if (kind_is_links())
    link_key(prev_link_entry, scroll_back);
  else
    scroll_back();
}

}  // namespace lumo
