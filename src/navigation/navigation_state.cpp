// The navigation's state, in one place, and its reset to the values at program start.
#include "navigation/navigation_state.h"

#include <cstring>

namespace lumo {

reading_state cur_state{};
reading_ring history_ring;
reading_ring higher_ring;
char typed_keys[3];
std::uint16_t show_control;

void reset_navigation_state() {
  cur_state = reading_state{};
  history_ring = reading_ring{};
  higher_ring = reading_ring{};
  std::memset(typed_keys, 0, sizeof typed_keys);
  show_control = 0;
}

}  // namespace lumo
