// Showing the PC's 80x25 text screen on the terminal: code page 437 glyphs, the 16
// colours, the hardware cursor. Only what changed since the last update is handed to
// ncurses: a band of rows that moved becomes a scroll, and each row gives only the
// cells from its first to its last change.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <map>

#include "platform/backend.h"
#include "platform/terminal/curses_wide.h"
#include "platform/terminal/screen_changes.h"

namespace pc::terminal {

class TerminalDisplay {
 public:
  // Call once ncurses is up: learns the terminal's colours and the glyphs.
  void start();
  // Brings the terminal up to date with `view`.
  void update(const ScreenView& view);
  // The terminal changed size (or was disturbed): draw everything afresh next time.
  void invalidate() { shadow_valid_ = false; }

 private:
  bool unchanged(const ScreenView& view) const;
  void scroll_moved_band(const std::uint8_t* cells);
  void draw_cells(const std::uint8_t* row_cells, int row, ColumnSpan span);
  void show_size_notice();
  const cchar_t& look_of(std::uint8_t attribute);
  short pair_for(int foreground, int background);

  std::array<std::uint8_t, SCREEN_BYTES> shadow_{};  // what the terminal shows now
  std::bitset<SCREEN_ROWS> stale_rows_;               // rows to draw whole (freed by a scroll)
  int shown_cursor_row_ = -1, shown_cursor_col_ = -1;
  bool shadow_valid_ = false;
  bool showing_notice_ = false;
  bool has_colors_ = false;
  int colors_ = 0;
  int next_pair_ = 1;
  std::map<int, short> pairs_;  // foreground * 256 + background -> colour pair
  // The glyph of each byte, and a blank cell in the colours of each attribute, worked out
  // once: a cell is its attribute's blank with the glyph put in.
  std::array<wchar_t, 256> glyphs_{};
  std::array<cchar_t, 256> looks_{};
  std::bitset<256> looks_known_;
};

}  // namespace pc::terminal
