// The PC character set: the glyph of every byte, and the way back from Unicode. Bytes
// 00h-7Fh are code page 437's; 80h-FFh follow the selected code page (437 unless one
// is selected: 850, 852 and 866 show the letters of libraries written for them).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace pc {

// Selects the code page of bytes 80h-FFh for the whole process; false (and nothing
// changed) for a code page without a table.
bool select_code_page(int number);
int selected_code_page();
// The Unicode code point of the glyph the PC shows for byte b (0x00 and, in code page
// 437, 0xFF blank).
char32_t cp437_to_unicode(std::uint8_t b);
// The byte whose glyph is code point u, if the selected code page has one. Printable ASCII maps
// to itself; the control-picture glyphs (U+263A...) map to bytes 01h-1Fh and 7Fh, unless
// the code page has the same glyph from 80h up, which wins.
std::optional<std::uint8_t> unicode_to_cp437(char32_t u);
// UTF-8 of one code point.
std::string utf8_encode(char32_t u);

}  // namespace pc
