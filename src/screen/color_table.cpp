// Reading the current colour table: the attribute byte of one colour word.
#include "screen/color_table.h"

#include "screen/screen_state.h"

namespace lumo {

std::uint8_t attr_of(color_word w) { return static_cast<std::uint8_t>(color_table[w]); }

}  // namespace lumo
