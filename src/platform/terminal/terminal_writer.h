// Writing changes of the PC screen to the terminal with its own terminfo strings:
// scrolls, runs of cells and the cursor, gathered into one write per update.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/terminal/terminfo_strings.h"

namespace pc::terminal {

class TerminalWriter {
 public:
  // Call once ncurses is up: reads the terminal's strings, builds the glyphs.
  void start(bool has_colors, int colors);
  // Whether the terminal can scroll a band of rows (a scroll region, or line insert and
  // delete); without it moved rows are written anew.
  bool can_scroll() const { return scrolls_by_region_ || scrolls_by_lines_; }

  // The terminal's cursor and colours are not known (ncurses or something else wrote).
  void forget_state();
  // Clears the whole terminal to blanks in grey on black, as ncurses' clearing leaves it,
  // where one string does that: the terminal erases in the current colours, or colours
  // are not in play. Returns false, sending nothing, where it cannot.
  bool clear_whole_screen();
  // Rows top..bottom move by |by| rows (positive: up, negative: down), as the PC's screen
  // did. Returns whether the freed rows now show blanks in attribute `blank`; if not, they
  // must be written whole.
  bool scroll_band(int top, int bottom, int by, std::uint8_t blank);
  // Writes cells first..last of `row` (2 bytes per cell, the whole row in `row_cells`);
  // blanks that run to the end of the row are erased instead of written.
  void put_cells(int row, int first, int last, const std::uint8_t* row_cells);
  void place_cursor(int row, int col);
  // Sends what was gathered.
  void flush();

 private:
  void build_glyphs();
  std::string glyph_text(std::uint8_t byte) const;
  void move_to(int row, int col);
  const std::string& right_from_margin(int col);
  void end_region();
  bool by_lines_costs_less(int top, int bottom, int by);
  void use_pen(std::uint8_t attribute);
  bool erases_as(std::uint8_t attribute);
  const std::string& pen_of(std::uint8_t attribute);
  void put_run(int first, int last, const std::uint8_t* row_cells);
  void put_glyphs(int first, int end, const std::uint8_t* row_cells);

  std::string out_;
  int row_ = -1, col_ = -1;   // the terminal's cursor, -1 when not known
  int pen_ = -1;              // the attribute the terminal draws in, -1 when not known
  int region_top_ = -1, region_bottom_ = -1;  // a scroll region left set, -1 when none
  bool has_colors_ = false;
  int colors_ = 0;
  bool scrolls_by_region_ = false;  // a scroll region and scrolls both ways
  bool scrolls_by_lines_ = false;   // line insert and delete
  bool erase_keeps_colour_ = false;  // erasing fills with the current background (bce)
  bool last_cell_scrolls_ = false;     // writing the bottom-right cell would scroll
  bool wrap_waits_on_row_ = false;     // after the last column the cursor stays on its row
  ParameterizedString cursor_address_, cursor_right_by_, scroll_region_;
  ParameterizedString set_foreground_, set_background_;
  std::string cursor_home_, cursor_right_;
  CountedString scrolls_forward_, scrolls_reverse_;  // ind, or indn by a count
  CountedString inserts_lines_, deletes_lines_;      // il1, or il by a count; dl1, dl
  std::string reset_, bold_, blink_, reverse_, erase_line_, clear_screen_;
  std::string enter_line_drawing_, exit_line_drawing_, line_drawing_pairs_;  // smacs, rmacs, acsc
  std::array<std::string, 256> glyphs_;
  // The glyphs again as words, where none is longer than one.
  struct ShortGlyph {
    char bytes[8];
    std::uint8_t length;
  };
  std::array<ShortGlyph, 256> short_glyphs_{};
  std::size_t longest_glyph_ = 0;
  bool glyphs_are_short_ = false;
  std::array<std::string, 256> pens_;
  std::bitset<256> pens_known_;
};

}  // namespace pc::terminal
