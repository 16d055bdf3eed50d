// Picking the link or choice line under a click: the line shown in the row, then in
// link mode the mark whose extent (as the selection paints it) holds the column.
#include "window/click_targets.h"

#include <cstdint>

#include "links/document_loader.h"
#include "links/link_table.h"
#include "links/text_conventions.h"
#include "window/line_selection.h"
#include "window/link_highlight.h"
#include "window/window_geometry.h"
#include "window/window_state.h"

namespace lumo {

namespace {

// The document line shown in a row of the window, 0 for none.
textpos line_in_row(int window_row) {
  if (window_row < 0) return 0;
  int row = 0;
  for (textpos p = win_view.top_pos; p != 0; p = next_line(p), ++row) {
    if (row == window_row) return p;
    if (p >= win_view.bottom_pos) return 0;
  }
  return 0;
}

// A mark names a link only when the link table has it, as the arrow keys require.
bool in_link_table(const char* name) {
  for (std::uint32_t e = next_link_entry(0); e != 0; e = next_link_entry(e))
    if (has_prefix_ci(reinterpret_cast<const char*>(link_entry_name(e)), name)) return true;
  return false;
}

// The column of the name of the mark whose extent holds `col`, -1 for none.
int mark_at(textpos p, int col) {
  const std::uint8_t* text = line_text(p);
  for (int i = 0; text[i] != '\n'; ++i) {
    if (text[i] != '<') continue;
    int first = 0, last = 0;
    link_extent(text, i + 1, &first, &last);
    if (col < first || col > last) continue;
    char name[rules::LINK_NAME_BYTES];
    copy_link_name(name, text + i + 1);
    if (name[0] != '\0' && in_link_table(name)) return i + 1;
  }
  return -1;
}

click_result_t click_choice(textpos p) {
  if (!is_choice_line(p)) return CLICK_MISSED;
  if (win_view.sel_pos == p) return CLICK_ON_SELECTION;
  if (win_view.sel_pos != 0) unselect_line(win_view.sel_pos);
  select_line(p);
  return CLICK_SELECTED;
}

click_result_t click_link(textpos p, int col) {
  const int c = mark_at(p, col);
  if (c < 0) return CLICK_MISSED;
  if (win_view.sel_pos == p && win_view.sel_col == c) return CLICK_ON_SELECTION;
  if (win_view.sel_pos != 0) unhighlight_link(win_view.sel_pos);
  highlight_link(p, c);
  return CLICK_SELECTED;
}

}  // namespace

click_result_t select_at(int screen_row, int col) {
  const textpos p = line_in_row(screen_row - win_view.win_top);
  if (p == 0) return CLICK_MISSED;
  if (kind_has_choices()) return click_choice(p);
  if (kind_is_links()) return click_link(p, col);
  return CLICK_MISSED;
}

}  // namespace lumo
