// Reading and changing the current colour table, one colour word at a time.
#include "screen/color_table.h"

#include "screen/screen_state.h"

namespace lumo {

std::uint8_t attr_of(color_word w) { return static_cast<std::uint8_t>(color_table[w]); }

void set_color_word(std::size_t index, std::uint16_t word) { color_table[index] = word; }

}  // namespace lumo
