// What the terminal is sent for each byte of the PC's screen: the glyph itself where
// the locale is UTF-8; otherwise the terminal's line-drawing set for box characters and
// blocks, and an ASCII stand-in for any other glyph the locale cannot show.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/terminal/curses_wide.h"

namespace pc::terminal {

struct TerminalGlyph {
  wchar_t character = L' ';
  attr_t attributes = A_NORMAL;  // A_ALTCHARSET for a line-drawing character
};

// Builds the table of the 256 bytes for the selected code page: in Unicode when
// `utf8`, else for the locale now in force (line drawing, what it can encode, stand-ins).
void choose_terminal_glyphs(bool utf8);
// The table's entry for `byte` (Unicode until choose_terminal_glyphs is called).
TerminalGlyph terminal_glyph(std::uint8_t byte);
// Whether the table holds Unicode to be sent as UTF-8 (true until chosen otherwise).
bool terminal_glyphs_are_utf8();

// The letter of the terminal's line-drawing set (as in terminfo's acsc: 'q' is the
// horizontal line) nearest to a box-drawing or block glyph; double lines become single.
std::optional<char> line_drawing_letter(char32_t glyph);
// The ASCII character that stands in for a glyph: the letter without its accent, the
// Latin letter a Greek or Cyrillic one begins with, a look-alike sign; '?' when there
// is none. ASCII stands for itself.
char ascii_stand_in(char32_t glyph);

}  // namespace pc::terminal
