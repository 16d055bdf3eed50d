// The screen's colours: nine attribute words, read afresh by every screen write.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace lumo {

enum color_word {
  ATTR_MAIN,
  ATTR_HIGHLIGHT,
  ATTR_HELP,
  BORDER_COLOR,
  ATTR_HELP_BORDER,
  ATTR_TOP_LINE,
  ATTR_BOTTOM_LINE,
  ATTR_SELECT,
  ATTR_RESERVED,
  COLOR_WORDS
};

inline constexpr std::array<std::uint16_t, COLOR_WORDS> builtin_colors = {
    0x0007, 0x0070, 0x0007, 0x0000, 0x0007, 0x0007, 0x0007, 0x0070, 0x0007};

// The attribute byte of colour word w in the current colour table.
std::uint8_t attr_of(color_word w);
// Changes one word of the colour table (the colours file, the colours dialogue); the
// next screen write uses it.
void set_color_word(std::size_t index, std::uint16_t word);

}  // namespace lumo
