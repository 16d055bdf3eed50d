// The terminal's own strings for moving, scrolling, colours and erasing, used directly:
// an update is a few of them and the changed text, sent in one write.
#include "platform/terminal/terminal_writer.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <cwchar>

#include "platform/cp437.h"
#include "platform/terminal/color_map.h"
#include "platform/terminal/curses_wide.h"
#include "platform/terminal/screen_changes.h"
#include "platform/terminal/terminal_glyphs.h"
#include "platform/terminal/terminfo_strings.h"

#include <term.h>  // after curses.h: terminfo's capability functions

namespace pc::terminal {

namespace {

// Moving down by line feeds beats a cursor address for this many rows.
constexpr int MAX_LINE_FEEDS = 2;

bool flag(const char* name) { return tigetflag(name) > 0; }

// The bytes the locale writes for a character; '?' where it has none.
std::string locale_text(wchar_t character) {
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  const std::size_t length = std::wcrtomb(bytes, character, &state);
  return length == static_cast<std::size_t>(-1) ? std::string("?") : std::string(bytes, length);
}

// The terminal's character for a letter of the VT100 line-drawing set: terminfo's acsc
// lists them in pairs (letter, character); where it does not, the letter itself.
char line_drawing_character(const std::string& acsc, char letter) {
  for (std::size_t i = 0; i + 1 < acsc.size(); i += 2)
    if (acsc[i] == letter) return acsc[i + 1];
  return letter;
}

constexpr std::uint8_t BLANK = ' ';
// Grey on black: what ncurses' own clearing fills the screen with.
constexpr std::uint8_t PLAIN_ATTRIBUTE = 0x07;

}  // namespace

void TerminalWriter::start(bool has_colors, int colors) {
  has_colors_ = has_colors;
  colors_ = colors;
  // Cursor addresses and scroll regions within the PC's screen, steps right and counts of
  // rows are kept once worked out.
  cursor_address_ = ParameterizedString(terminfo_string("cup"), SCREEN_ROWS, SCREEN_COLUMNS);
  cursor_home_ = terminfo_string("home");
  cursor_right_ = terminfo_string("cuf1");
  cursor_right_by_ = ParameterizedString(terminfo_string("cuf"), SCREEN_COLUMNS);
  scroll_region_ = ParameterizedString(terminfo_string("csr"), SCREEN_ROWS, SCREEN_ROWS);
  scrolls_forward_ = CountedString(terminfo_string("ind"), terminfo_string("indn"), SCREEN_ROWS);
  scrolls_reverse_ = CountedString(terminfo_string("ri"), terminfo_string("rin"), SCREEN_ROWS);
  inserts_lines_ = CountedString(terminfo_string("il1"), terminfo_string("il"), SCREEN_ROWS);
  deletes_lines_ = CountedString(terminfo_string("dl1"), terminfo_string("dl"), SCREEN_ROWS);
  // Pens are kept whole, per attribute.
  set_foreground_ = ParameterizedString(terminfo_string("setaf"), 0);
  set_background_ = ParameterizedString(terminfo_string("setab"), 0);
  reset_ = terminfo_string("sgr0");
  bold_ = terminfo_string("bold");
  blink_ = terminfo_string("blink");
  reverse_ = terminfo_string("rev");
  erase_line_ = terminfo_string("el");
  clear_screen_ = terminfo_string("clear");
  erase_keeps_colour_ = flag("bce");
  last_cell_scrolls_ = flag("am") && !flag("xenl");
  wrap_waits_on_row_ = flag("xenl");
  scrolls_by_region_ = !scroll_region_.empty() && !scrolls_forward_.empty() && !scrolls_reverse_.empty();
  scrolls_by_lines_ = !inserts_lines_.empty() && !deletes_lines_.empty();
  enter_line_drawing_ = terminfo_string("smacs");
  exit_line_drawing_ = terminfo_string("rmacs");
  line_drawing_pairs_ = terminfo_string("acsc");
  build_glyphs();
  pens_known_.reset();
  forget_state();
}

// The text of every byte's glyph, and where none is longer than a word, the same as words.
void TerminalWriter::build_glyphs() {
  longest_glyph_ = 0;
  for (int byte = 0; byte < 256; ++byte) {
    glyphs_[byte] = glyph_text(static_cast<std::uint8_t>(byte));
    if (glyphs_[byte].size() > longest_glyph_) longest_glyph_ = glyphs_[byte].size();
  }
  glyphs_are_short_ = longest_glyph_ <= sizeof(ShortGlyph::bytes);
  for (int byte = 0; byte < 256; ++byte) {
    ShortGlyph& glyph = short_glyphs_[byte];
    glyph = {};
    if (!glyphs_are_short_) continue;
    glyphs_[byte].copy(glyph.bytes, glyphs_[byte].size());
    glyph.length = static_cast<std::uint8_t>(glyphs_[byte].size());
  }
}

// What the terminal is sent for a byte of video memory: its glyph in UTF-8, or, where
// the locale is not UTF-8, a character of the terminal's line-drawing set for boxes and
// what the locale can write (an ASCII stand-in) for the rest.
std::string TerminalWriter::glyph_text(std::uint8_t byte) const {
  const TerminalGlyph glyph = terminal_glyph(byte);
  if (terminal_glyphs_are_utf8()) return utf8_encode(static_cast<char32_t>(glyph.character));
  if ((glyph.attributes & A_ALTCHARSET) == 0) return locale_text(glyph.character);
  const char letter = static_cast<char>(glyph.character);
  if (enter_line_drawing_.empty()) return std::string(1, ascii_stand_in(cp437_to_unicode(byte)));
  return enter_line_drawing_ + line_drawing_character(line_drawing_pairs_, letter) + exit_line_drawing_;
}

void TerminalWriter::forget_state() {
  row_ = col_ = -1;
  pen_ = -1;
  region_top_ = region_bottom_ = -1;
}

bool TerminalWriter::clear_whole_screen() {
  if (clear_screen_.empty() || (has_colors_ && !erase_keeps_colour_)) return false;
  forget_state();
  use_pen(PLAIN_ATTRIBUTE);
  out_ += clear_screen_;
  row_ = col_ = 0;  // clearing homes the cursor
  return true;
}

const std::string& TerminalWriter::pen_of(std::uint8_t attribute) {
  std::string& pen = pens_[attribute];
  if (pens_known_[attribute]) return pen;
  pen = reset_;
  if (has_colors_) {
    const CellColors colors = colors_for_attribute(attribute, colors_);
    if (colors.bold) pen += bold_;
    if (colors.blink) pen += blink_;
    pen += set_foreground_.with(colors.foreground);
    pen += set_background_.with(colors.background);
  } else {
    // No colours: a light background shows reversed, a bright foreground bold.
    if ((attribute & 0x70) != 0 && (attribute & 0x07) == 0) pen += reverse_;
    if (attribute & 0x08) pen += bold_;
    if (attribute & 0x80) pen += blink_;
  }
  pens_known_[attribute] = true;
  return pen;
}

// Whether an erased cell looks like a blank in `attribute`: with colours, where erasing
// fills with the current background; without, only for plain text (reverse video does
// not reach erased cells).
bool TerminalWriter::erases_as(std::uint8_t attribute) {
  return has_colors_ ? erase_keeps_colour_ : pen_of(attribute) == reset_;
}

void TerminalWriter::use_pen(std::uint8_t attribute) {
  if (pen_ == attribute) return;
  out_ += pen_of(attribute);
  pen_ = attribute;
}

// Across a row from its first column: nothing, one step right, or a count of them.
const std::string& TerminalWriter::right_from_margin(int col) {
  static const std::string none;
  if (col == 0) return none;
  if (col == 1 && !cursor_right_.empty()) return cursor_right_;
  return cursor_right_by_.with(col);
}

// The shortest of a cursor address, a return and line feeds (and steps right), or steps
// right along the row.
void TerminalWriter::move_to(int row, int col) {
  if (row == row_ && col == col_) return;
  if (region_top_ >= 0 && (row < region_top_ || row > region_bottom_)) end_region();
  const std::string& address = row == 0 && col == 0 && !cursor_home_.empty()
                                   ? cursor_home_
                                   : cursor_address_.with(row, col);
  enum class Move { address, line_feeds, right } best = Move::address;
  std::size_t best_size = address.size();
  if (row_ >= 0 && row >= row_ && row - row_ <= MAX_LINE_FEEDS) {
    const std::size_t down_size =
        1 + static_cast<std::size_t>(row - row_) + right_from_margin(col).size();
    if (down_size < best_size) {
      best = Move::line_feeds;
      best_size = down_size;
    }
  }
  const std::string* right = nullptr;
  if (row == row_ && col_ >= 0 && col > col_) {
    right = &cursor_right_by_.with(col - col_);
    if (!right->empty() && right->size() < best_size) best = Move::right;
  }
  switch (best) {
    case Move::address:
      out_ += address;
      break;
    case Move::line_feeds:
      out_ += '\r';
      out_.append(static_cast<std::size_t>(row - row_), '\n');
      out_ += right_from_margin(col);
      break;
    case Move::right:
      out_ += *right;
      break;
  }
  row_ = row;
  col_ = col;
}

void TerminalWriter::end_region() {
  out_ += scroll_region_.with(0, LINES - 1);
  region_top_ = region_bottom_ = -1;
  row_ = col_ = -1;  // setting a region homes the cursor on some terminals
}

// Cells first..last of a row, the cursor standing at the first.
void TerminalWriter::put_run(int first, int last, const std::uint8_t* row_cells) {
  for (int col = first; col <= last;) {
    const std::uint8_t attribute = row_cells[col * 2 + 1];
    use_pen(attribute);
    int end = col + 1;
    while (end <= last && row_cells[end * 2 + 1] == attribute) ++end;
    put_glyphs(col, end, row_cells);
    col = end;
  }
  col_ = last + 1;
  if (col_ < COLS) return;
  // At the right margin the cursor waits to wrap; only where it stays on its row is that
  // row still known.
  col_ = -1;
  if (!wrap_waits_on_row_) row_ = -1;
}

// The glyphs of cells first..end-1. Short glyphs are copied whole words at a time into
// room made for the longest, which is then cut back to what was written.
void TerminalWriter::put_glyphs(int first, int end, const std::uint8_t* row_cells) {
  if (!glyphs_are_short_) {
    for (int col = first; col < end; ++col) out_ += glyphs_[row_cells[col * 2]];
    return;
  }
  const std::size_t at = out_.size();
  out_.resize(at + static_cast<std::size_t>(end - first) * longest_glyph_ + sizeof(ShortGlyph::bytes));
  char* next = out_.data() + at;
  for (int col = first; col < end; ++col) {
    const ShortGlyph& glyph = short_glyphs_[row_cells[col * 2]];
    std::memcpy(next, glyph.bytes, sizeof glyph.bytes);
    next += glyph.length;
  }
  out_.resize(static_cast<std::size_t>(next - out_.data()));
}

bool TerminalWriter::scroll_band(int top, int bottom, int by, std::uint8_t blank) {
  // The freed rows fill with the background the terminal draws in.
  const bool freed_is_blank = erases_as(blank);
  if (freed_is_blank) use_pen(blank);
  const int distance = by > 0 ? by : -by;
  const int freed = by > 0 ? bottom - distance + 1 : top;
  if (!by_lines_costs_less(top, bottom, by)) {
    // The region stays set while the freed rows are written: the cursor is there already.
    if (region_top_ >= 0) end_region();
    out_ += scroll_region_.with(top, bottom);
    region_top_ = top;
    region_bottom_ = bottom;
    row_ = col_ = -1;
    move_to(by > 0 ? bottom : top, 0);
    out_ += by > 0 ? scrolls_forward_.times(distance) : scrolls_reverse_.times(distance);
    return freed_is_blank;
  }
  // Deleting lines at one end of the band and inserting as many at the other leaves the
  // rows below the band where they were.
  move_to(by > 0 ? top : bottom - distance + 1, 0);
  out_ += deletes_lines_.times(distance);
  col_ = -1;
  move_to(freed, 0);
  out_ += inserts_lines_.times(distance);
  col_ = -1;  // some terminals put the cursor at the margin, some leave it
  return freed_is_blank;
}

// Whether deleting and inserting lines is shorter than a scroll region, whose setting
// and resetting cost two strings and a cursor address after it.
bool TerminalWriter::by_lines_costs_less(int top, int bottom, int by) {
  if (!scrolls_by_region_ || !scrolls_by_lines_) return scrolls_by_lines_;
  const int distance = by > 0 ? by : -by;
  const int freed = by > 0 ? bottom - distance + 1 : top;
  const std::size_t region_cost =
      scroll_region_.with(top, bottom).size() * 2 + cursor_address_.with(freed, 0).size() * 2 +
      (by > 0 ? scrolls_forward_.times(distance) : scrolls_reverse_.times(distance)).size();
  const std::size_t lines_cost =
      cursor_address_.with(by > 0 ? top : bottom - distance + 1, 0).size() +
      deletes_lines_.times(distance).size() + cursor_address_.with(freed, 0).size() +
      inserts_lines_.times(distance).size();
  return lines_cost < region_cost;
}

void TerminalWriter::put_cells(int row, int first, int last, const std::uint8_t* row_cells) {
  // The blanks of one attribute that end the row: erased in one go where the terminal
  // fills an erased line with the current background.
  int tail = SCREEN_COLUMNS;
  const std::uint8_t tail_attribute = row_cells[(SCREEN_COLUMNS - 1) * 2 + 1];
  if (!erase_line_.empty() && erases_as(tail_attribute)) {
    while (tail > first && row_cells[(tail - 1) * 2] == BLANK &&
           row_cells[(tail - 1) * 2 + 1] == tail_attribute)
      --tail;
  }
  const bool erase_tail = tail <= last;
  const int last_written = erase_tail ? tail - 1 : last;
  if (first <= last_written) move_to(row, first);
  // The bottom-right cell is left alone where writing it would scroll the screen.
  const int last_put =
      last_cell_scrolls_ && row == LINES - 1 && last_written >= COLS - 1 ? COLS - 2 : last_written;
  if (first <= last_put) put_run(first, last_put, row_cells);
  if (erase_tail) {
    move_to(row, tail);
    use_pen(tail_attribute);
    out_ += erase_line_;
  }
}

void TerminalWriter::place_cursor(int row, int col) { move_to(row, col); }

void TerminalWriter::flush() {
  if (region_top_ >= 0) end_region();
  std::size_t sent = 0;
  while (sent < out_.size()) {
    const ssize_t n = ::write(STDOUT_FILENO, out_.data() + sent, out_.size() - sent);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // the terminal has gone: nothing more can be shown
    sent += static_cast<std::size_t>(n);
  }
  out_.clear();
}

}  // namespace pc::terminal
