// Code page 437: the glyph of every byte, and the way back from Unicode.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace pc {

// The Unicode code point of the glyph the PC shows for byte b (0x00 and 0xFF blank).
char32_t cp437_to_unicode(std::uint8_t b);
// The byte whose glyph is code point u, if code page 437 has one. Printable ASCII maps
// to itself; the control-picture glyphs (U+263A...) map to bytes 01h-1Fh and 7Fh.
std::optional<std::uint8_t> unicode_to_cp437(char32_t u);
// UTF-8 of one code point.
std::string utf8_encode(char32_t u);

}  // namespace pc
