// Source text (UTF-8) to code page 437 and back.
#pragma once

#include <optional>
#include <string>

namespace lumovol {

// Converts one line of UTF-8 to PC bytes in the selected code page. On failure returns
// nothing and sets *problem (a character without a form in that code page, naming it,
// or malformed UTF-8).
std::optional<std::string> utf8_to_cp437(const std::string& utf8, std::string* problem);
// Shows code page 437 bytes as UTF-8 glyphs (control bytes as their PC glyphs).
std::string cp437_to_utf8(const std::string& bytes);
// Writes code page 437 bytes in the form utf8_to_cp437 reads back as the same bytes:
// each byte as its PC glyph (control bytes too), NUL as itself and 0xFF as U+00A0,
// since the glyphs of those two are blanks, and a control byte whose glyph the code page
// also gives a letter as itself. LF is the one byte without a form: sources end their
// lines with it.
std::string cp437_to_source(const std::string& bytes);

}  // namespace lumovol
