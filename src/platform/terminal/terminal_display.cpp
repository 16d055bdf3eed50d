// Drawing the PC screen through ncurses.
#include "platform/terminal/terminal_display.h"

#include <cstdio>
#include <cstring>

#include "platform/terminal/color_map.h"
#include "platform/terminal/curses_wide.h"
#include "platform/terminal/terminal_glyphs.h"

namespace pc::terminal {

void TerminalDisplay::start() {
  has_colors_ = has_colors();
  if (has_colors_) {
    start_color();
    colors_ = COLORS;
  }
  // The PC's screen moves by whole lines; let ncurses use the terminal's scrolling.
  idlok(stdscr, TRUE);
  idcok(stdscr, TRUE);
  shadow_valid_ = false;
}

short TerminalDisplay::pair_for(int foreground, int background) {
  const int key = foreground * 256 + background;
  if (const auto found = pairs_.find(key); found != pairs_.end()) return found->second;
  // Pair 0 is the terminal's own default, which ncurses takes to be grey on black. On a
  // terminal with only 64 pairs it serves for grey on black, leaving 63 pairs for the
  // other combinations of 8 colours; beyond that every pair is explicit.
  if (COLOR_PAIRS <= 64 && foreground == COLOR_WHITE && background == COLOR_BLACK) return 0;
  if (next_pair_ >= COLOR_PAIRS) return 0;  // out of pairs: the terminal's default colours
  const short pair = static_cast<short>(next_pair_++);
  init_pair(pair, static_cast<short>(foreground), static_cast<short>(background));
  pairs_.emplace(key, pair);
  return pair;
}

void TerminalDisplay::draw_row(const std::uint8_t* cells, int row) {
  std::array<cchar_t, SCREEN_COLUMNS> line{};
  for (int col = 0; col < SCREEN_COLUMNS; ++col) {
    const std::uint8_t byte = cells[col * 2];
    const std::uint8_t attribute = cells[col * 2 + 1];
    const TerminalGlyph shown = terminal_glyph(byte);
    const wchar_t glyph[2] = {shown.character, L'\0'};
    attr_t attrs = shown.attributes;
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
    setcchar(&line[col], glyph, attrs, pair, nullptr);
  }
  mvadd_wchnstr(row, 0, line.data(), SCREEN_COLUMNS);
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

void TerminalDisplay::update(const ScreenView& view) {
  if (view.cells == nullptr) return;
  if (LINES < SCREEN_ROWS || COLS < SCREEN_COLUMNS) {
    show_size_notice();
    showing_notice_ = true;
    shadow_valid_ = false;
    return;
  }
  if (showing_notice_ || !shadow_valid_) {
    leaveok(stdscr, FALSE);
    erase();
    clearok(curscr, TRUE);
    showing_notice_ = false;
  }
  for (int row = 0; row < SCREEN_ROWS; ++row) {
    const std::size_t start = static_cast<std::size_t>(row) * SCREEN_COLUMNS * 2;
    const std::uint8_t* cells = view.cells + start;
    if (shadow_valid_ && std::memcmp(cells, shadow_.data() + start, SCREEN_COLUMNS * 2) == 0)
      continue;
    draw_row(cells, row);
    std::memcpy(shadow_.data() + start, cells, SCREEN_COLUMNS * 2);
  }
  shadow_valid_ = true;
  const bool cursor_on_screen = view.cursor_row >= 0 && view.cursor_row < SCREEN_ROWS &&
                                view.cursor_col >= 0 && view.cursor_col < SCREEN_COLUMNS;
  curs_set(cursor_on_screen ? 1 : 0);
  if (cursor_on_screen) move(view.cursor_row, view.cursor_col);
  refresh();
}

}  // namespace pc::terminal
