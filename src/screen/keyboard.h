// The one key reader of the program, and the F10 debug key.
#pragma once

#include <cstdint>

namespace lumo {

std::uint16_t get_key();
// Whether a key waits in the keyboard buffer, left there for get_key or take_key.
bool key_waiting();
// One key read; false when it was Ctrl-F8, taken by the reader itself (debug mode).
bool take_key(std::uint16_t* key);
void debug_key();

}  // namespace lumo
