// How a PC text attribute is shown on a terminal: ANSI colours, bold, blink.
#pragma once

#include <cstdint>

namespace pc::terminal {

struct CellColors {
  int foreground = 7;  // terminal colour number
  int background = 0;  // terminal colour number (0-7)
  bool bold = false;   // bright foreground on a terminal without 16 colours
  bool blink = false;
};

// The ANSI colour of PC colour 0-7 (the PC orders blue, green, red; ANSI red, green, blue).
int ansi_color(int pc_color);

// The attribute byte's foreground (bits 0-3), background (bits 4-6) and blink (bit 7)
// on a terminal with `terminal_colors` colours: 16 or more shows bright foregrounds as
// colours 8-15, fewer shows them bold.
CellColors colors_for_attribute(std::uint8_t attribute, int terminal_colors);

}  // namespace pc::terminal
