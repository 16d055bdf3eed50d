// PC attribute bytes to terminal colours.
#include "platform/terminal/color_map.h"

#include <array>

namespace pc::terminal {

// Swaps the blue and red bits by table, so PC 1 gives ANSI 4; the mask keeps even a negative
// number inside the eight entries.
int ansi_color(int pc_color) {
  static constexpr std::array<int, 8> ansi_of_pc = {0, 4, 2, 6, 1, 5, 3, 7};
  return ansi_of_pc[static_cast<unsigned>(pc_color) & 7];
}

CellColors colors_for_attribute(std::uint8_t attribute, int terminal_colors) {
  CellColors colors;
  const bool bright = (attribute & 0x08) != 0;
  colors.foreground = ansi_color(attribute & 0x07);
  // Attribute 0x1E has foreground 6, mapped to 3: it becomes 11 with 16 colours, bold 3 with
  // fewer.
  if (bright) {
    if (terminal_colors >= 16)
      colors.foreground += 8;
    else
      colors.bold = true;
  }
  colors.background = ansi_color((attribute >> 4) & 0x07);
  colors.blink = (attribute & 0x80) != 0;
  return colors;
}

}  // namespace pc::terminal
