// The document window: its geometry, which text lines are on the screen, writing one
// line at the write row, clearing and one-line scrolling.
#include "window/window_geometry.h"

#include <cstring>

#include "screen/bios_services.h"
#include "screen/screen_writer.h"
#include "screen/text_writer.h"
#include "window/window_state.h"

namespace lumo {

namespace {

// Rows from the window's first row (title rows included) to its last.
int window_rows() { return win_view.win_bottom - (win_view.win_top - win_view.title_rows) + 1; }

bool window_full() { return win_view.win_used == window_rows(); }

// The shown part of a line ends at its first NUL, CR or LF; a backslash right before
// the line end must not carry the writer on into the next line.
std::size_t shown_length(const std::uint8_t* text) {
  return std::strcspn(reinterpret_cast<const char*>(text), "\r\n");
}

}  // namespace

void set_title_rows(int n) {
  win_view.win_top = static_cast<std::int16_t>(win_view.win_top - win_view.title_rows + n);
  win_view.title_rows = static_cast<std::int16_t>(n);
}

void set_home(textpos p) { win_view.top_pos = win_view.home_pos = p; }
textpos get_home() { return win_view.home_pos; }
textpos get_top() { return win_view.top_pos; }
textpos get_bottom() { return win_view.bottom_pos; }
int get_cur_row() { return win_view.cur_row; }

void restore_window_state(const window_view& saved) {
  // The title lines are drawn first with the window opened up to row 0, as if there
  // were no title rows, so that they land in rows 0..t-1 again.
  const int title_rows = saved.title_rows;
  win_view = saved;
  win_view.win_top = static_cast<std::int16_t>(win_view.win_top - title_rows);
  win_view.title_rows = 0;
  win_clear();
  textpos p = next_line(0);
  for (int shown = 0; shown < title_rows && p != 0 && rows_left() > 0; ++shown) {
    show_line(p);
    p = next_line(p);
  }
  win_view = saved;
}

int rows_left() { return win_view.win_bottom - win_view.win_top - win_view.cur_row + 1; }

void win_goto(int row, int col) {
  win_view.cur_row = static_cast<std::int16_t>(row);
  win_view.cur_col = static_cast<std::int16_t>(col);
  set_cursor(win_view.win_top + row, col);
}

int screen_row_of(textpos p) {
  if (p == 0) return -1;
  int row = 0;
  // Positions only grow down the screen: passing p or win_view.bottom_pos ends the walk even
  // when a changed file left them where no line begins.
  for (textpos q = win_view.top_pos; q != 0; q = next_line(q), ++row) {
    if (q == p) return row;
    if (q >= win_view.bottom_pos || q > p) return -1;
  }
  return -1;  // an empty window, or the text ended before win_view.bottom_pos
}

int on_screen(textpos p) { return win_view.top_pos <= p && p <= win_view.bottom_pos ? 1 : 0; }

int at_home() { return win_view.top_pos == win_view.home_pos ? 1 : 0; }

int at_end() { return next_line(win_view.bottom_pos) == 0 ? 1 : 0; }

// Writes the shown part of the line, clipped at column 79: a line wider than the
// screen loses its end instead of running on into the next row. With no row left in
// the window nothing is written and nothing recorded.
void put_doc_line(const std::uint8_t* text, textpos p) {
  if (rows_left() <= 0) return;
  if (win_view.top_pos == 0 || p < win_view.top_pos) win_view.top_pos = p;
  if (win_view.bottom_pos == 0 || p > win_view.bottom_pos) win_view.bottom_pos = p;
  if (text != nullptr)
    scr_puts_clipped(reinterpret_cast<const char*>(text), shown_length(text), LAST_SCREEN_COLUMN);
  win_goto(win_view.cur_row + 1, 0);
  ++win_view.win_used;
}

void show_line(textpos p) { put_doc_line(line_text(p), p); }

void win_clear() {
  win_view.top_pos = win_view.bottom_pos = 0;
  clear_lines(win_view.win_top, win_view.win_bottom);
  win_view.win_used = win_view.win_top;
  win_goto(0, 0);
}

void win_scroll_up() {
  scroll_lines(win_view.win_top, win_view.win_bottom, 0);
  win_goto(win_view.win_bottom - win_view.win_top, 0);
  win_view.top_pos = next_line(win_view.top_pos);
  --win_view.win_used;
}

void win_scroll_down() {
  const bool was_full = window_full();
  scroll_lines(win_view.win_top, win_view.win_bottom, 1);
  win_goto(0, 0);
  if (was_full) {
    win_view.bottom_pos = prev_line(win_view.bottom_pos);
    --win_view.win_used;
  }
}

}  // namespace lumo
