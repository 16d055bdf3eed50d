// The frame's state: the key table, each key code's command. Written at start-up
// (key_table_init); read by the command loop. The program's settings are in
// settings/settings_state.h.
#pragma once

#include <cstdint>

namespace lumo {

using key_handler = void (*)();
inline constexpr int KEY_TABLE_SIZE = 512;

// The command of every key code, null for an unbound key; filled by key_table_init.
extern key_handler key_table[KEY_TABLE_SIZE];

// Puts every variable above back to its value at program start.
void reset_frame_state();

}  // namespace lumo
