// Drawing the PC screen through ncurses, sending as little as a key's change needs.
#include "platform/terminal/terminal_display.h"

#include <cstdio>
#include <cstring>

#include "platform/cp437.h"
#include "platform/terminal/color_map.h"

namespace pc::terminal {

namespace {

// The glyph the terminal shows for a byte of video memory.
wchar_t glyph_of(std::uint8_t byte) { return static_cast<wchar_t>(cp437_to_unicode(byte)); }

}  // namespace

void TerminalDisplay::start() {
  has_colors_ = has_colors();
  if (has_colors_) {
    start_color();
    colors_ = COLORS;
  }
  for (int byte = 0; byte < 256; ++byte) glyphs_[byte] = glyph_of(static_cast<std::uint8_t>(byte));
  looks_known_.reset();
  // The PC's screen moves by whole lines; let ncurses use the terminal's scrolling.
  idlok(stdscr, TRUE);
  idcok(stdscr, TRUE);
  // An update goes out in one write: ncurses need not look for typed keys between its
  // parts, as the reader draws only when it is about to read them anyway.
  typeahead(-1);
  shadow_valid_ = false;
}

short TerminalDisplay::pair_for(int foreground, int background) {
  // Pair 0 is ncurses' grey on black: the most common cells need no colour change, and
  // an update that writes only them ends with no attribute reset.
  if (foreground == COLOR_WHITE && background == COLOR_BLACK) return 0;
  const int key = foreground * 256 + background;
  if (const auto found = pairs_.find(key); found != pairs_.end()) return found->second;
  if (next_pair_ >= COLOR_PAIRS) return 0;  // out of pairs: the terminal's default colours
  const short pair = static_cast<short>(next_pair_++);
  init_pair(pair, static_cast<short>(foreground), static_cast<short>(background));
  pairs_.emplace(key, pair);
  return pair;
}

const cchar_t& TerminalDisplay::look_of(std::uint8_t attribute) {
  cchar_t& look = looks_[attribute];
  if (looks_known_[attribute]) return look;
  attr_t attrs = A_NORMAL;
  short pair = 0;
  if (has_colors_) {
    const CellColors colors = colors_for_attribute(attribute, colors_);
    pair = pair_for(colors.foreground, colors.background);
    if (colors.bold) attrs |= A_BOLD;
    if (colors.blink) attrs |= A_BLINK;
  } else {
    // No colours: a light background shows reversed, a bright foreground bold.
    if ((attribute & 0x70) != 0 && (attribute & 0x07) == 0) attrs |= A_REVERSE;
    if (attribute & 0x08) attrs |= A_BOLD;
    if (attribute & 0x80) attrs |= A_BLINK;
  }
  const wchar_t blank[2] = {L' ', L'\0'};
  setcchar(&look, blank, attrs, pair, nullptr);
  looks_known_[attribute] = true;
  return look;
}

void TerminalDisplay::draw_cells(const std::uint8_t* row_cells, int row, ColumnSpan span) {
  std::array<cchar_t, SCREEN_COLUMNS> line;
  const int count = span.last - span.first + 1;
  for (int i = 0; i < count; ++i) {
    const std::uint8_t* cell = row_cells + (span.first + i) * 2;
    line[i] = look_of(cell[1]);
    line[i].chars[0] = glyphs_[cell[0]];
  }
  mvadd_wchnstr(row, span.first, line.data(), count);
}

// Rows that moved by one in video memory are scrolled in the curses window, so that the
// terminal is sent a scroll and the freed row, not every row of the band.
void TerminalDisplay::scroll_moved_band(const std::uint8_t* cells) {
  const RowShift shift = find_row_shift(shadow_.data(), cells);
  if (shift.lines == 0) return;
  scrollok(stdscr, TRUE);
  wsetscrreg(stdscr, shift.top, shift.bottom);
  wscrl(stdscr, shift.lines);
  wsetscrreg(stdscr, 0, LINES - 1);
  scrollok(stdscr, FALSE);
  apply_row_shift(shadow_.data(), shift);
  stale_rows_[shift.lines > 0 ? shift.bottom : shift.top] = true;
}

void TerminalDisplay::show_size_notice() {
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
         view.cursor_col == shown_cursor_col_ &&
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
    leaveok(stdscr, FALSE);
    erase();
    clearok(curscr, TRUE);
    showing_notice_ = false;
    stale_rows_.set();
  } else {
    scroll_moved_band(view.cells);
  }
  for (int row = 0; row < SCREEN_ROWS; ++row) {
    const std::uint8_t* cells = view.cells + row * ROW_BYTES;
    const std::uint8_t* shown = shadow_.data() + row * ROW_BYTES;
    const ColumnSpan span = stale_rows_[row] ? ColumnSpan{0, SCREEN_COLUMNS - 1}
                                             : changed_span(shown, cells);
    if (!span.empty()) draw_cells(cells, row, span);
  }
  std::memcpy(shadow_.data(), view.cells, SCREEN_BYTES);
  stale_rows_.reset();
  shadow_valid_ = true;
  shown_cursor_row_ = view.cursor_row;
  shown_cursor_col_ = view.cursor_col;
  const bool cursor_on_screen = view.cursor_row >= 0 && view.cursor_row < SCREEN_ROWS &&
                                view.cursor_col >= 0 && view.cursor_col < SCREEN_COLUMNS;
  curs_set(cursor_on_screen ? 1 : 0);
  if (cursor_on_screen) move(view.cursor_row, view.cursor_col);
  refresh();
}

}  // namespace pc::terminal
