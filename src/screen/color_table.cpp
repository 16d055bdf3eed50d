// The colour table, starting from the built-in colours; the colours file and the
// colour dialogue change it later.
#include "screen/color_table.h"

namespace lumo {

std::array<std::uint16_t, COLOR_WORDS> color_table = builtin_colors;

}  // namespace lumo
