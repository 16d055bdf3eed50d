// Drawing the PC screen on the terminal, sending as little as a key's change needs.
// ncurses shows the size notice and clears the screen where the writer cannot; the rest
// goes out through the terminal writer.
#include "platform/terminal/terminal_display.h"

#include <cstdio>
#include <cstring>

#include "platform/terminal/curses_wide.h"

namespace pc::terminal {

namespace {

void blank_row(std::uint8_t* row_cells, std::uint8_t attribute) {
  for (int col = 0; col < SCREEN_COLUMNS; ++col) {
    row_cells[col * 2] = ' ';
    row_cells[col * 2 + 1] = attribute;
  }
}

}  // namespace

void TerminalDisplay::start() {
  const bool colors = has_colors();
  if (colors) start_color();
  writer_.start(colors, colors ? COLORS : 0);
  // ncurses keeps the modes it set up (meta keys, for one) until its first update. An
  // update without its usual first clearing sends them and no more: the clearing is the
  // writer's where it can (far less work), else ncurses' below.
  clearok(curscr, FALSE);
  clearok(newscr, FALSE);
  doupdate();
  shadow_valid_ = false;
}

// The terminal is cleared, by the writer where it can, and every row is written.
void TerminalDisplay::clear_terminal() {
  if (!writer_.clear_whole_screen()) {
    leaveok(stdscr, FALSE);
    erase();
    clearok(curscr, TRUE);
    refresh();
    writer_.forget_state();
  }
  stale_rows_.set();
}

// Rows that moved in video memory are moved on the terminal too, so that only the freed
// rows are written, not every row of the band.
void TerminalDisplay::scroll_moved_band(const std::uint8_t* cells) {
  if (!writer_.can_scroll()) return;
  const RowShift shift = find_row_shift(shadow_.data(), cells);
  if (shift.lines == 0) return;
  // The freed rows are blanked in the colours of the first one's new last cell, commonly
  // its blanks.
  const std::uint8_t blank = cells[shift.freed_first() * ROW_BYTES + ROW_BYTES - 1];
  const bool blanked = writer_.scroll_band(shift.top, shift.bottom, shift.lines, blank);
  apply_row_shift(shadow_.data(), shift);
  for (int freed = shift.freed_first(); freed <= shift.freed_last(); ++freed) {
    if (blanked)
      blank_row(shadow_.data() + freed * ROW_BYTES, blank);
    else
      stale_rows_[freed] = true;
  }
}

// ncurses' picture of the screen is not what the writer left on it, so the notice starts
// from a cleared screen.
void TerminalDisplay::show_size_notice() {
  if (!showing_notice_) clearok(curscr, TRUE);
  erase();
  char notice[96];
  std::snprintf(notice, sizeof notice, "LUMO needs a terminal of at least %dx%d (now %dx%d)",
                SCREEN_COLUMNS, SCREEN_ROWS, COLS, LINES);
  mvaddnstr(0, 0, notice, COLS);
  leaveok(stdscr, TRUE);
  refresh();
}

bool TerminalDisplay::unchanged(const ScreenView& view) const {
  return shadow_valid_ && !showing_notice_ && view.cursor_row == shown_cursor_row_ &&
         view.cursor_col == shown_cursor_col_ && view.cursor_visible == shown_cursor_visible_ &&
         std::memcmp(view.cells, shadow_.data(), SCREEN_BYTES) == 0;
}

void TerminalDisplay::update(const ScreenView& view) {
  if (view.cells == nullptr) return;
  if (LINES < SCREEN_ROWS || COLS < SCREEN_COLUMNS) {
    show_size_notice();
    showing_notice_ = true;
    shadow_valid_ = false;
    return;
  }
  // The key loop asks for a key twice in a row (the wait, then the type-ahead check):
  // the second finds nothing to send.
  if (unchanged(view)) return;
  if (showing_notice_ || !shadow_valid_) {
    clear_terminal();
    showing_notice_ = false;
  } else {
    scroll_moved_band(view.cells);
  }
  for (int row = 0; row < SCREEN_ROWS; ++row) {
    const std::uint8_t* cells = view.cells + row * ROW_BYTES;
    const ColumnSpan span = stale_rows_[row]
                                ? ColumnSpan{0, SCREEN_COLUMNS - 1}
                                : changed_span(shadow_.data() + row * ROW_BYTES, cells);
    if (!span.empty()) writer_.put_cells(row, span.first, span.last, cells);
  }
  std::memcpy(shadow_.data(), view.cells, SCREEN_BYTES);
  stale_rows_.reset();
  shadow_valid_ = true;
  shown_cursor_row_ = view.cursor_row;
  shown_cursor_col_ = view.cursor_col;
  shown_cursor_visible_ = view.cursor_visible;
  const bool cursor_on_screen = view.cursor_row >= 0 && view.cursor_row < SCREEN_ROWS &&
                                view.cursor_col >= 0 && view.cursor_col < SCREEN_COLUMNS;
  curs_set(cursor_on_screen && view.cursor_visible ? 1 : 0);
  if (cursor_on_screen) writer_.place_cursor(view.cursor_row, view.cursor_col);
  writer_.flush();
}

}  // namespace pc::terminal
