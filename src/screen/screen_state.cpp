// The screen's state, in one place, and its reset to the values at program start.
#include "screen/screen_state.h"

#include <algorithm>

namespace lumo {

std::uint16_t screen_seg = 0;
text_kind_t text_kind = KIND_NORMAL;
std::uint8_t char_class[256];
std::uint8_t saved_vmode = 0;
std::array<std::uint16_t, COLOR_WORDS> color_table = builtin_colors;
std::uint8_t cursor_off = 0;
std::uint16_t mouse_present = 0;
std::int16_t msg_empty = 0;

void reset_screen_state() {
  screen_seg = 0;
  text_kind = KIND_NORMAL;
  std::fill(std::begin(char_class), std::end(char_class), std::uint8_t{0});
  saved_vmode = 0;
  color_table = builtin_colors;
  cursor_off = 0;
  mouse_present = 0;
  msg_empty = 0;
}

}  // namespace lumo
