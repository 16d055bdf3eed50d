// Showing the PC's 80x25 text screen on the terminal: code page 437 glyphs, the 16
// colours, the hardware cursor. Only what changed since the last update is sent: a band
// of rows that moved becomes a terminal scroll, and each row gives only the cells from
// its first to its last change.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>

#include "platform/backend.h"
#include "platform/terminal/screen_changes.h"
#include "platform/terminal/terminal_writer.h"

namespace pc::terminal {

class TerminalDisplay {
 public:
  // Call once ncurses is up: learns the terminal's colours and strings.
  void start();
  // Brings the terminal up to date with `view`.
  void update(const ScreenView& view);
  // The terminal changed size (or was disturbed): draw everything afresh next time.
  void invalidate() { shadow_valid_ = false; }

 private:
  bool unchanged(const ScreenView& view) const;
  void clear_terminal();
  void scroll_moved_band(const std::uint8_t* cells);
  void show_size_notice();

  TerminalWriter writer_;
  std::array<std::uint8_t, SCREEN_BYTES> shadow_{};  // what the terminal shows now
  std::bitset<SCREEN_ROWS> stale_rows_;               // rows to write whole
  int shown_cursor_row_ = -1, shown_cursor_col_ = -1;
  bool shown_cursor_visible_ = true;
  bool shadow_valid_ = false;
  bool showing_notice_ = false;
};

}  // namespace pc::terminal
