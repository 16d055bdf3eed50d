// A model of the terminals the writer is fuzzed against (xterm and screen and their
// terminfo strings): a 25x80 screen of cells, the cursor with its pending wrap, a
// scroll region, the pen and the line-drawing set, driven by the bytes the writer sent.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

struct ModelCell {
  std::string text = " ";  // the character shown, as sent (UTF-8, or a byte)
  bool line_drawing = false;
  int foreground = -1, background = -1;  // -1: the terminal's default
  bool bold = false, blink = false, reverse = false;
};

class TerminalModel {
 public:
  static constexpr int ROWS = 25, COLUMNS = 80;

  // `fills_with_background`: erasing and scrolling fill with the pen's background (bce);
  // `utf8`: text is decoded as UTF-8, else each byte is a character.
  TerminalModel(bool fills_with_background, bool utf8) : bce_(fills_with_background), utf8_(utf8) {}

  // Interprets the bytes; false, with the reason in *fault, at a byte or sequence the
  // model does not know (the writer must send nothing else) or a cursor outside the screen.
  bool feed(std::string_view bytes, std::string* fault);
  const ModelCell& cell(int row, int col) const { return cells_[row][col]; }
  // The screen as ncurses' own clearing leaves it: default blanks, the cursor home.
  void clear_to_default();

 private:
  bool control_sequence(std::string_view params, char final, std::string* fault);
  void select_graphic_rendition(std::string_view params);
  void put_text(const std::string& text);
  void line_feed();
  void scroll_up(int top, int bottom, int count);
  void scroll_down(int top, int bottom, int count);
  ModelCell blank() const;

  std::array<std::array<ModelCell, COLUMNS>, ROWS> cells_{};
  int row_ = 0, col_ = 0;
  bool wrap_pending_ = false;
  int top_ = 0, bottom_ = ROWS - 1;
  ModelCell pen_;
  bool g0_line_drawing_ = false, shifted_out_ = false;
  bool bce_, utf8_;
};

}  // namespace fuzz
