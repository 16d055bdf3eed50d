// Link mode: finding marks on the screen, painting a link's extent, and stepping the
// selection through the link table in table order.
#include "window/link_highlight.h"

#include <cstring>

#include "links/document_loader.h"
#include "links/link_table.h"
#include "links/text_conventions.h"
#include "screen/fatal.h"
#include "window/area_marks.h"
#include "window/line_selection.h"
#include "window/window_geometry.h"
#include "window/window_state.h"

namespace lumo {

namespace {

constexpr int MARK_KEY_BYTES = rules::LINK_NAME_BYTES + 1;  // the name, ">" and the NUL

const char* entry_name(std::uint32_t handle) {
  return reinterpret_cast<const char*>(link_entry_name(handle));
}

}  // namespace

// Appending ">" to the key makes the comparison cover the whole name: "ab" becomes "ab>", which
// matches the mark "<ab>" but not "<abc>". A null name is searched as an empty one. The column
// given back is that of the name's first character, one past the "<".
textpos find_link(const char* name, int* out_col) {
  char key[MARK_KEY_BYTES];
  copy_link_name(key, reinterpret_cast<const std::uint8_t*>(name != nullptr ? name : ""));
  const std::size_t n = std::strlen(key);
  key[n] = '>';
  key[n + 1] = '\0';

  for (textpos p = win_view.top_pos; p != 0 && p <= win_view.bottom_pos; p = next_line(p)) {
    const std::uint8_t* text = line_text(p);
    // The key holds no LF, so a comparison never runs past the line's end.
    for (int i = 0; text[i] != '\n'; ++i) {
      if (text[i] == '<' && has_prefix_ci(reinterpret_cast<const char*>(text + i + 1), key)) {
        *out_col = i + 1;
        return p;
      }
    }
  }
  *out_col = -1;
  return 0;
}

int has_link_mark(textpos p) {
  if (p == 0) return 0;
  const std::uint8_t* text = line_text(p);
  for (int i = 0; text[i] != '\n'; ++i) {
    if (text[i] == '<') return 1;
  }
  return 0;
}

// The painted columns are kept in hl_first and hl_last because unhighlight_link restores exactly
// those. There is room for one extent only, so an old link must be unhighlighted before a new one
// is highlighted. A line off the screen clears the selection instead.
void highlight_link(textpos p, int c) {
  const int row = screen_row_of(p);
  if (row < 0) {
    win_view.sel_pos = 0;
    win_view.sel_col = -1;
    hl_first = hl_last = -1;
    return;
  }
  int first = 0;
  int last = 0;
  link_extent(line_text(p), c, &first, &last);
  hl_first = static_cast<std::int16_t>(first);
  hl_last = static_cast<std::int16_t>(last);
  highlight_area(row, first, row, last);
  win_view.sel_pos = p;
  win_view.sel_col = static_cast<std::int16_t>(c);
}

void unhighlight_link(textpos p) {
  const int row = screen_row_of(p);
  if (row >= 0 && hl_first >= 0 && hl_last >= 0) unhighlight_area(row, hl_first, row, hl_last);
  win_view.sel_pos = 0;
  hl_first = hl_last = -1;
}

// Walks forward from the start until the entry whose successor is the handle. For a table A, B, C:
// C gives B, A gives 0, and 0 gives C, as the walk's end equals the handle.
std::uint32_t prev_link_entry(std::uint32_t handle) {
  std::uint32_t q = 0;
  for (;;) {
    const std::uint32_t n = next_link_entry(q);
    // Tested before the end of the table, so that handle 0 yields the last entry.
    if (n == handle) return q;
    if (n == 0) return 0;
    q = n;
  }
}

// With p 0 this finds the first entry in f's order that has a mark on the screen; otherwise it
// starts after the link at p, c. The order is the table's, not that of the marks in the text.
textpos step_link(textpos p, int c, int* out_col, link_step_fn f) {
  if (p == 0) {
    for (std::uint32_t e = f(0); e != 0; e = f(e)) {
      int col = -1;
      const textpos q = find_link(entry_name(e), &col);
      if (q != 0) {
        *out_col = col;
        return q;
      }
    }
    *out_col = -1;
    return 0;
  }
  if (c < 0) fatal("bad scol %d lp %ld.", c, static_cast<long>(p));

  char name[rules::LINK_NAME_BYTES];
  copy_link_name(name, line_text(p) + c);

  std::uint32_t current = f(0);
  while (current != 0 && !has_prefix_ci(entry_name(current), name)) current = f(current);
  if (current == 0) fatal("can't find link <%s>.", name);

  std::uint32_t e = f(current);
  for (;;) {
    // Back at the start: no other link is shown, so the link itself is the answer.
    if (e == current) {
      *out_col = c;
      return p;
    }
    if (e == 0) {
      // Past the end of the table: go round only when the whole text is on the screen,
      // otherwise the caller scrolls to bring further marks into view.
      if (!(at_home() && at_end())) return 0;
      // The walk from f(0) already reached current once, so it meets it again and the loop ends.
      e = f(0);
      continue;
    }
    int col = -1;
    const textpos q = find_link(entry_name(e), &col);
    if (q != 0) {
      *out_col = col;
      return q;
    }
    e = f(e);
  }
}

int move_link(link_step_fn f) {
  int c = -1;
  const textpos q = step_link(win_view.sel_pos, win_view.sel_col, &c, f);
  if (q == 0) return 0;
  unhighlight_link(win_view.sel_pos);
  highlight_link(q, c);
  return 1;
}

namespace {

// On 0 the selection is left untouched; key_space and key_tab then clear it themselves.
int select_link_in_order(link_step_fn f) {
  int c = -1;
  const textpos q = step_link(0, 0, &c, f);
  if (q == 0) return 0;
  highlight_link(q, c);
  return 1;
}

}  // namespace

int select_first_link() { return select_link_in_order(next_link_entry); }
int select_last_link() { return select_link_in_order(prev_link_entry); }

// The search comes first, so a name not on the screen leaves the old selection standing.
void select_link_by_name(const char* name) {
  if (!kind_is_links()) return;
  int c = -1;
  const textpos q = find_link(name, &c);
  if (q == 0) return;
  if (win_view.sel_pos != 0) unhighlight_link(win_view.sel_pos);
  highlight_link(q, c);
}

int sel_on_screen() { return win_view.sel_pos != 0 && on_screen(win_view.sel_pos); }

// In line mode p is the line to search after, 0 meaning from the top; -1 searches upwards from the
// bottom. Link mode only distinguishes -1 from the rest.
void select_initial(textpos p) {
  if (kind_has_choices()) {
    select_line(p == -1 ? prev_choice(0) : next_choice(p));
  } else if (kind_is_links()) {
    if (p == -1)
      select_last_link();
    else
      select_first_link();
  }
}

}  // namespace lumo
