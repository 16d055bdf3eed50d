// UTF-8 text to the PC character set for a document: every character has a form, the
// PC's own glyph where the code page has one, else a stand-in (quotes, dashes,
// ellipsis, a letter without its accent, '?').
#pragma once

#include <string>
#include <string_view>

namespace infoconv {

// One character (code point) as PC bytes: never empty except for characters that show
// nothing (soft hyphen, zero-width space), never a control byte, never a byte the reader
// shows as a blank in place of a glyph.
std::string pc_form(char32_t u);

// A UTF-8 string as PC bytes; a malformed sequence gives '?' for each byte.
std::string utf8_to_pc(const std::string& utf8);

// The next code point of UTF-8 text at s[*i], advancing *i; U+FFFD for a malformed byte.
char32_t next_code_point(std::string_view s, std::size_t* i);

}  // namespace infoconv
