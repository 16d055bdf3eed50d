// Cells and marks of a line by the rules the reader's window draws with; link extents
// and choice lines are the reader's own rules.
#include "screen_line.h"

#include "rules/choice_lines.h"
#include "rules/text_codes.h"
#include "rules/link_marks.h"

namespace lumovol {
namespace {

bool ends_shown_part(std::uint8_t b, bool bar_ends) {
  return b == 0 || b == '\r' || b == '\n' || (bar_ends && b == rules::BAR);
}

// The line with its LF, as the rules read a line in the reader's buffer.
std::string with_lf(const std::string& line) { return line + '\n'; }

const std::uint8_t* bytes_of(const std::string& s) { return reinterpret_cast<const std::uint8_t*>(s.data()); }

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
      put(' ', true);
      highlight = false;
    } else if (b == rules::REFERENCE_START || b == rules::BLANK_CODE) {
      put(' ', highlight);
    } else {
      put(b, highlight);
    }
  }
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
    while (n < line.size() && m.name.size() < static_cast<std::size_t>(rules::LINK_NAME_MAX) &&
           rules::is_link_name_byte(static_cast<std::uint8_t>(line[n])))
      m.name += line[n++];
    if (!m.name.empty() && n < line.size() && line[n] == '>') marks.push_back(m);
  }
  return marks;
}

void link_extent(const std::string& line, int c, int* first, int* last) {
  rules::link_extent(bytes_of(with_lf(line)), c, first, last);
}

bool is_reference_line(const std::string& line) { return rules::is_reference_line(bytes_of(with_lf(line))); }

bool is_bar_line(const std::string& line) { return rules::is_bar_line(bytes_of(with_lf(line))); }

}  // namespace lumovol
