// The frame's state, in one place: the key table and its reset.
#include "frame/frame_state.h"

#include "screen/fatal.h"

#include <algorithm>
#include <iterator>

namespace lumo {

key_handler key_table[KEY_TABLE_SIZE];

void reset_frame_state() {
  std::fill(std::begin(key_table), std::end(key_table), nullptr);
  clear_fatal_context();
}

}  // namespace lumo
