// The one key reader of the program, the F10 debug key, and type-ahead thrown away.
#pragma once

#include <cstdint>

namespace lumo {

std::uint16_t get_key();
// Whether a key waits in the keyboard buffer, left there for get_key or take_key.
bool key_waiting();
// One key read; false when it was Ctrl-F8, taken by the reader itself (debug mode).
bool take_key(std::uint16_t* key);
void debug_key();
// Throws away every key typed ahead (DOS 0Bh/08h), flushing output streams first.
void discard_type_ahead();

}  // namespace lumo
