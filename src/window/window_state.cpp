// The window's state, in one place, and its reset to the values at program start.
#include "window/window_state.h"

namespace lumo {

win_state_t win_state = initial_win_state;
textpos top_pos = 0;
textpos bottom_pos = 0;
textpos home_pos = 0;
textpos sel_pos = 0;
std::int16_t sel_col = 0;
std::int16_t hl_first = 0;
std::int16_t hl_last = 0;
std::int16_t hit_row = -1;
std::int16_t hit_col = -1;

void reset_window_state() {
  win_state = initial_win_state;
  top_pos = bottom_pos = home_pos = 0;
  sel_pos = 0;
  sel_col = 0;
  hl_first = hl_last = 0;
  hit_row = hit_col = -1;
}

}  // namespace lumo
