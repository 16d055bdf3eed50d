// The one key reader of the program, and the F10 debug key.
#pragma once

#include <cstdint>

namespace lumo {

std::uint16_t get_key();
void debug_key();

}  // namespace lumo
