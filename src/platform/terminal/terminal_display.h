// Showing the PC's 80x25 text screen on the terminal: code page 437 glyphs, the 16
// colours, the hardware cursor. Only rows that changed since the last update are
// handed to ncurses, which then sends the terminal the difference.
#pragma once

#include <array>
#include <cstdint>
#include <map>

#include "platform/backend.h"

namespace pc::terminal {

inline constexpr int SCREEN_ROWS = 25;
inline constexpr int SCREEN_COLUMNS = 80;

class TerminalDisplay {
 public:
  // Call once ncurses is up: learns the terminal's colours.
  void start();
  // Brings the terminal up to date with `view`.
  void update(const ScreenView& view);
  // The terminal changed size (or was disturbed): draw everything afresh next time.
  void invalidate() { shadow_valid_ = false; }

 private:
  void draw_row(const std::uint8_t* cells, int row);
  void show_size_notice();
  short pair_for(int foreground, int background);

  std::array<std::uint8_t, SCREEN_ROWS * SCREEN_COLUMNS * 2> shadow_{};
  bool shadow_valid_ = false;
  bool showing_notice_ = false;
  bool has_colors_ = false;
  int colors_ = 0;
  int next_pair_ = 1;
  std::map<int, short> pairs_;  // foreground * 256 + background -> colour pair
};

}  // namespace pc::terminal
