// The reader's colour table as a web page needs it: the nine attribute words, read from
// a colours file over the reader's built-in values, and the PC colours as CSS colours.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace lumovol {

struct ScreenColors {
  // In the order of the colours file: main, highlight, help, border, help border,
  // top line, bottom line, select, reserved. The low byte of each is a PC attribute.
  std::array<std::uint16_t, 9> words = {0x07, 0x70, 0x07, 0x00, 0x07, 0x07, 0x07, 0x70, 0x07};

  std::uint8_t main() const { return static_cast<std::uint8_t>(words[0]); }
  std::uint8_t highlight() const { return static_cast<std::uint8_t>(words[1]); }
  std::uint8_t border() const { return static_cast<std::uint8_t>(words[3] & 0x0F); }
  std::uint8_t select() const { return static_cast<std::uint8_t>(words[7]); }
};

// The colours of a colours file's bytes: a short file replaces only the bytes it holds,
// as the reader loads it; extra bytes are not read.
ScreenColors colors_from_bytes(const std::string& bytes);

// "#AA0000" for PC colour 0-15.
std::string css_color(int pc_color);
// The foreground (bits 0-3) and background (bits 4-6) of an attribute.
inline int foreground(std::uint8_t attribute) { return attribute & 0x0F; }
inline int background(std::uint8_t attribute) { return (attribute >> 4) & 0x07; }

}  // namespace lumovol
