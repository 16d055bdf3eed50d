// The navigation's state, in one place, and its reset to the values at program start.
#include "navigation/navigation_state.h"

#include <cstring>

namespace lumo {

reading_state cur_state{};
reading_state history[RING_SIZE]{};
std::int16_t hist_count = -1;
std::uint16_t hist_next = 0;
reading_state higher[RING_SIZE]{};
std::int16_t higher_count = -1;
std::uint16_t higher_next = 0;
char typed_keys[3];
std::uint16_t show_control;

void reset_navigation_state() {
  cur_state = reading_state{};
  for (reading_state& s : history) s = reading_state{};
  hist_count = -1;
  hist_next = 0;
  for (reading_state& s : higher) s = reading_state{};
  higher_count = -1;
  higher_next = 0;
  std::memset(typed_keys, 0, sizeof typed_keys);
  show_control = 0;
}

}  // namespace lumo
