// The terminal's own strings for moving, scrolling, colours and erasing, used directly:
// an update is a few of them and the changed text, sent in one write.
#include "platform/terminal/terminal_writer.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cwchar>

#include "platform/cp437.h"
#include "platform/terminal/color_map.h"
#include "platform/terminal/curses_wide.h"
#include "platform/terminal/screen_changes.h"
#include "platform/terminal/terminal_glyphs.h"

#include <term.h>  // after curses.h: terminfo's capability functions

namespace pc::terminal {

namespace {

// Moving down by line feeds beats a cursor address for this many rows.
constexpr int MAX_LINE_FEEDS = 2;

// Delays written into terminfo strings ("$<5>") are for hardware terminals long gone;
// they are dropped rather than sent as text.
std::string without_padding(const char* text) {
  std::string plain;
  for (const char* p = text; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* end = p + 2;
      while (*end != '\0' && *end != '>') ++end;
      if (*end == '>') {
        p = end;
        continue;
      }
    }
    plain += *p;
  }
  return plain;
}

std::string capability(const char* name) {
  const char* text = tigetstr(name);
  if (text == nullptr || text == reinterpret_cast<const char*>(-1)) return {};
  return without_padding(text);
}

std::string with_parameters(const std::string& format, int a, int b = 0) {
  if (format.empty()) return {};
  const char* text = tiparm(format.c_str(), a, b);
  return text != nullptr ? without_padding(text) : std::string{};
}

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

}  // namespace

void TerminalWriter::start(bool has_colors, int colors) {
  has_colors_ = has_colors;
  colors_ = colors;
  cursor_address_ = capability("cup");
  cursor_home_ = capability("home");
  cursor_right_ = capability("cuf1");
  cursor_right_by_ = capability("cuf");
  scroll_region_ = capability("csr");
  scroll_forward_ = capability("ind");
  scroll_reverse_ = capability("ri");
  scroll_forward_by_ = capability("indn");
  scroll_reverse_by_ = capability("rin");
  insert_line_ = capability("il1");
  delete_line_ = capability("dl1");
  insert_lines_ = capability("il");
  delete_lines_ = capability("dl");
  set_foreground_ = capability("setaf");
  set_background_ = capability("setab");
  reset_ = capability("sgr0");
  bold_ = capability("bold");
  blink_ = capability("blink");
  reverse_ = capability("rev");
  erase_line_ = capability("el");
  erase_keeps_colour_ = flag("bce");
  last_cell_scrolls_ = flag("am") && !flag("xenl");
  wrap_waits_on_row_ = flag("xenl");
  can_scroll_ = (!scroll_region_.empty() && !scroll_forward_.empty() && !scroll_reverse_.empty()) ||
                (!insert_line_.empty() && !delete_line_.empty());
  enter_line_drawing_ = capability("smacs");
  exit_line_drawing_ = capability("rmacs");
  line_drawing_pairs_ = capability("acsc");
  for (int byte = 0; byte < 256; ++byte) glyphs_[byte] = glyph_text(static_cast<std::uint8_t>(byte));
  pens_known_.reset();
  forget_state();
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

const std::string& TerminalWriter::pen_of(std::uint8_t attribute) {
  std::string& pen = pens_[attribute];
  if (pens_known_[attribute]) return pen;
  pen = reset_;
  if (has_colors_) {
    const CellColors colors = colors_for_attribute(attribute, colors_);
    if (colors.bold) pen += bold_;
    if (colors.blink) pen += blink_;
    pen += with_parameters(set_foreground_, colors.foreground);
    pen += with_parameters(set_background_, colors.background);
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
std::string TerminalWriter::right_from_margin(int col) const {
  if (col == 0) return {};
  if (col == 1 && !cursor_right_.empty()) return cursor_right_;
  return with_parameters(cursor_right_by_, col);
}

// The shortest of a cursor address, a return and line feeds (and steps right), or steps
// right along the row.
void TerminalWriter::move_to(int row, int col) {
  if (row == row_ && col == col_) return;
  if (region_top_ >= 0 && (row < region_top_ || row > region_bottom_)) end_region();
  std::string best = row == 0 && col == 0 && !cursor_home_.empty()
                         ? cursor_home_
                         : with_parameters(cursor_address_, row, col);
  if (row_ >= 0 && row >= row_ && row - row_ <= MAX_LINE_FEEDS) {
    std::string down = "\r";
    down.append(static_cast<std::size_t>(row - row_), '\n');
    down += right_from_margin(col);
    if (down.size() < best.size()) best = down;
  }
  if (row == row_ && col_ >= 0 && col > col_) {
    const std::string right = with_parameters(cursor_right_by_, col - col_);
    if (!right.empty() && right.size() < best.size()) best = right;
  }
  out_ += best;
  row_ = row;
  col_ = col;
}

void TerminalWriter::end_region() {
  out_ += with_parameters(scroll_region_, 0, LINES - 1);
  region_top_ = region_bottom_ = -1;
  row_ = col_ = -1;  // setting a region homes the cursor on some terminals
}

void TerminalWriter::put_glyph(std::uint8_t byte) {
  out_ += glyphs_[byte];
  if (++col_ < COLS) return;
  // At the right margin the cursor waits to wrap; only where it stays on its row is that
  // row still known.
  col_ = -1;
  if (!wrap_waits_on_row_) row_ = -1;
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
    out_ += with_parameters(scroll_region_, top, bottom);
    region_top_ = top;
    region_bottom_ = bottom;
    row_ = col_ = -1;
    move_to(by > 0 ? bottom : top, 0);
    out_ += by > 0 ? scrolls_forward(distance) : scrolls_reverse(distance);
    return freed_is_blank;
  }
  // Deleting lines at one end of the band and inserting as many at the other leaves the
  // rows below the band where they were.
  move_to(by > 0 ? top : bottom - distance + 1, 0);
  out_ += deletes_lines(distance);
  col_ = -1;
  move_to(freed, 0);
  out_ += inserts_lines(distance);
  col_ = -1;  // some terminals put the cursor at the margin, some leave it
  return freed_is_blank;
}

// `count` times a one-line string, or its counted form where that is shorter.
std::string TerminalWriter::repeated(const std::string& once, const std::string& counted,
                                     int count) const {
  std::string times;
  for (int i = 0; i < count; ++i) times += once;
  if (count > 1 && !counted.empty()) {
    const std::string with_count = with_parameters(counted, count);
    if (!with_count.empty() && (times.empty() || with_count.size() < times.size())) return with_count;
  }
  return times;
}

std::string TerminalWriter::scrolls_forward(int count) const {
  return repeated(scroll_forward_, scroll_forward_by_, count);
}
std::string TerminalWriter::scrolls_reverse(int count) const {
  return repeated(scroll_reverse_, scroll_reverse_by_, count);
}
std::string TerminalWriter::deletes_lines(int count) const {
  return repeated(delete_line_, delete_lines_, count);
}
std::string TerminalWriter::inserts_lines(int count) const {
  return repeated(insert_line_, insert_lines_, count);
}

// Whether deleting and inserting lines is shorter than a scroll region, whose setting
// and resetting cost two strings and a cursor address after it.
bool TerminalWriter::by_lines_costs_less(int top, int bottom, int by) const {
  const bool region = !scroll_region_.empty() && !scroll_forward_.empty() && !scroll_reverse_.empty();
  const bool line_ops = !insert_line_.empty() && !delete_line_.empty();
  if (!region || !line_ops) return line_ops;
  const int distance = by > 0 ? by : -by;
  const int freed = by > 0 ? bottom - distance + 1 : top;
  const std::size_t region_cost =
      with_parameters(scroll_region_, top, bottom).size() * 2 +
      with_parameters(cursor_address_, freed, 0).size() * 2 +
      (by > 0 ? scrolls_forward(distance) : scrolls_reverse(distance)).size();
  const std::size_t lines_cost =
      with_parameters(cursor_address_, by > 0 ? top : bottom - distance + 1, 0).size() +
      deletes_lines(distance).size() + with_parameters(cursor_address_, freed, 0).size() +
      inserts_lines(distance).size();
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
  for (int col = first; col <= last_written; ++col) {
    if (last_cell_scrolls_ && row == LINES - 1 && col == COLS - 1) break;
    use_pen(row_cells[col * 2 + 1]);
    put_glyph(row_cells[col * 2]);
  }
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
