// Cells, marks and link extents of a line, by the rules the reader's window draws with.
#include "screen_line.h"

namespace lumovol {
namespace {

// Works on a line's raw bytes. screen_cells plays them through a write position and a highlight
// switch to give the cells, while link_marks collects link names with their byte positions.
// link_extent takes such a position and scans out from it for the columns to highlight; it
// searches a padded copy, whose line feed stops the forward scans.
constexpr int LINK_NAME_MAX = 6;
constexpr int COLON_COLUMN = 12;
constexpr std::uint8_t RS = 0x1E;
constexpr std::uint8_t BLANK_CODE = 0xFA;
constexpr int LAST_COLUMN = SCREEN_COLUMNS - 1;

bool is_link_name_byte(std::uint8_t b) {
  return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9');
}

bool is_control(std::uint8_t b) { return b < 0x20; }

bool ends_shown_part(std::uint8_t b, bool bar_ends) {
  return b == 0 || b == '\r' || b == '\n' || (bar_ends && b == '|');
}

// The line with its LF and a few NULs behind, so that the extent rule may look ahead a
// few bytes as it does in the reader's buffer.
std::string padded(const std::string& line) { return line + std::string("\n\0\0\0\0", 5); }

std::uint8_t at(const std::string& s, int i) { return static_cast<std::uint8_t>(s[static_cast<std::size_t>(i)]); }

int past_mark_end(const std::string& l, int c) {
  int i = c;
  while (!is_control(at(l, i)) && at(l, i) != '>') ++i;
  return at(l, i) == '>' ? i + 1 : i;
}

// Gives the place just after the first nonblank, not the nonblank itself, so the caller looks for
// it at pos - 1.
int past_first_nonblank(const std::string& l, int i) {
  while (!is_control(at(l, i))) {
    if (at(l, i++) != ' ') break;
  }
  return i;
}

// Gives the description's last byte: before the line's end, before two blanks (or one that ends
// the line) unless a colon precedes them, or three bytes short of the next mark. Looking ahead to
// x + 3 stays within the padding, because the first test returns at the line's last byte.
int description_stop(const std::string& l, int x) {
  for (;; ++x) {
    if (is_control(at(l, x)) || is_control(at(l, x + 1))) return x;
    if (at(l, x) != ':' && at(l, x + 1) == ' ' && (at(l, x + 2) == ' ' || is_control(at(l, x + 2)))) return x;
    if (at(l, x + 2) != '\n' && at(l, x + 3) == '<') return x;
  }
}

}  // namespace

std::vector<ScreenCell> screen_cells(const std::string& line, bool bar_ends) {
  std::vector<ScreenCell> cells;
  std::size_t column = 0;  // the write position; a backspace moves it back over a cell
  auto put = [&](std::uint8_t glyph, bool highlight) {
    if (column < cells.size())
      cells[column] = {glyph, highlight};
    else
      cells.push_back({glyph, highlight});
    ++column;
  };
  bool highlight = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const std::uint8_t b = static_cast<std::uint8_t>(line[i]);
    if (ends_shown_part(b, bar_ends)) break;
    if (b == '\b') {
      if (column == 0) continue;
      cells[--column] = {' ', highlight};
    } else if (b == '\\') {
      // A backslash before the line's end shows nothing.
      if (i + 1 >= line.size() || line[i + 1] == '\n') break;
      put(static_cast<std::uint8_t>(line[++i]), highlight);
    } else if (b == '[') {
      highlight = true;
      put(' ', true);
    } else if (b == ']') {
      // The blank is put before the switch, so the blanks of both brackets are highlighted.
      put(' ', true);
      highlight = false;
    } else if (b == RS || b == BLANK_CODE) {
      put(' ', highlight);
    } else {
      put(b, highlight);
    }
  }
  // Clipped only here, because a backspace past column 80 may still bring the position back
  // inside.
  if (cells.size() > static_cast<std::size_t>(SCREEN_COLUMNS)) cells.resize(SCREEN_COLUMNS);
  return cells;
}

std::vector<LinkMark> link_marks(const std::string& line) {
  std::vector<LinkMark> marks;
  for (std::size_t i = 0; i < line.size() && line[i] != '\n'; ++i) {
    if (line[i] != '<') continue;
    LinkMark m;
    m.name_column = static_cast<int>(i + 1);
    std::size_t n = i + 1;
    while (n < line.size() && m.name.size() < static_cast<std::size_t>(LINK_NAME_MAX) &&
           is_link_name_byte(static_cast<std::uint8_t>(line[n])))
      m.name += line[n++];
    // "<abcdefg>" is no mark: the name stops at six bytes and "g" is not ">".
    if (!m.name.empty() && n < line.size() && line[n] == '>') marks.push_back(m);
  }
  return marks;
}

void link_extent(const std::string& line, int c, int* first, int* last) {
  const std::string l = padded(line);
  if (c < 0) c = 0;
  const int stop = past_mark_end(l, c);
  const int g = stop - 1;
  const int pos = past_first_nonblank(l, stop);
  int right;
  // Another mark follows directly, so the margin ends before its "<". In "<a> <b>" with c = 1, g
  // is 2 and pos is 5, so right is 3, not 4.
  if (pos > 0 && at(l, pos - 1) == '<')
    right = pos - 2 < g + 2 ? pos - 2 : g + 2;
  else
    right = description_stop(l, pos) + 2;
  // "  <ab> Topic" with c = 3 gives 0 to 13: two blanks on the left, and two columns past the "c"
  // at 11.
  int left = c - 1;
  for (int k = 0; k < 2 && left > 0 && at(l, left - 1) == ' '; ++k) --left;
  if (left < 0) left = 0;
  if (left > LAST_COLUMN) left = LAST_COLUMN;
  if (right > LAST_COLUMN) right = LAST_COLUMN;
  if (right < left) right = left;
  *first = left;
  *last = right;
}

bool is_reference_line(const std::string& line) { return !line.empty() && static_cast<std::uint8_t>(line[0]) == RS; }

bool is_colon_line(const std::string& line) {
  if (line.size() <= static_cast<std::size_t>(COLON_COLUMN)) return false;
  return line[COLON_COLUMN] == ':';
}

bool is_bar_line(const std::string& line) {
  for (char c : line) {
    if (c == '|') return true;
    if (c == 0 || c == '\r' || c == '\n') return false;
  }
  return false;
}

}  // namespace lumovol
