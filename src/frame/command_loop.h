// The command loop and the key table.
#pragma once

#include <cstdint>

namespace lumo {

void key_table_init();
[[noreturn]] void main_control();
// One pass of the loop: wait for a key and dispatch it (main_control repeats this).
void main_control_once();
// The three-byte key string of a key code: (code >> 8) + 1, code & 0xFF, NUL.
void key_name(std::uint16_t key, char out[3]);

}  // namespace lumo
