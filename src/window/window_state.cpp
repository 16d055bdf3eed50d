// The window's state, in one place, and its reset to the values at program start.
#include "window/window_state.h"

namespace lumo {

window_view win_view = initial_win_view;
std::int16_t hl_first = 0;
std::int16_t hl_last = 0;
std::int16_t hit_row = -1;
std::int16_t hit_col = -1;

void reset_window_state() {
  win_view = initial_win_view;
  hl_first = hl_last = 0;
  hit_row = hit_col = -1;
}

}  // namespace lumo
