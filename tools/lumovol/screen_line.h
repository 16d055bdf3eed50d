// A document line as the reader's window shows it, cell by cell with the highlight
// kind, and the reader's rules for link marks on a line and how far a link reaches.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rules/text_codes.h"

namespace lumovol {

inline constexpr int SCREEN_COLUMNS = rules::SCREEN_COLUMNS;

struct ScreenCell {
  std::uint8_t glyph = ' ';  // code page 437
  bool highlight = false;
};

// The cells of one line (its bytes without the LF): the shown part ends at NUL, CR or LF,
// and at "|" when bar_ends; brackets switch the highlight and show as blanks, RS and FAh
// are blanks, a backslash shows the next byte as itself, backspace blanks the cell before.
// At most 80 cells, as the window clips.
std::vector<ScreenCell> screen_cells(const std::string& line, bool bar_ends);

struct LinkMark {
  int name_column = 0;  // the byte after "<"
  std::string name;     // up to six letters and digits
};

// The marks "<name>" of a line, in the order they stand.
std::vector<LinkMark> link_marks(const std::string& line);

// The first and last column the reader highlights (rules/link_marks.h) for the mark whose name begins at
// column c: the mark, its description and up to two blanks of margin each side.
void link_extent(const std::string& line, int c, int* first, int* last);

// The choice-line tests (rules/choice_lines.h) on a line without its LF: a reference
// line begins with RS, a bar line holds "|" in its shown part.
bool is_reference_line(const std::string& line);
bool is_bar_line(const std::string& line);

}  // namespace lumovol
