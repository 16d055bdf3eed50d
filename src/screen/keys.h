// Key codes as get_key delivers them: the character code, or 100h + the scan code. The
// codes come from the table of key names, under the names lumokeys shows for the keys.
#pragma once

#include <cstdint>

#include "keynames/key_names.h"

namespace lumo {

// The constexpr initialiser makes the compiler look each name up, so no table search happens at
// run time. Keys with a character code come from AL and stay below 100h. The scan code is dropped,
// so Ctrl-H, which also gives 8, cannot be told from Backspace.
inline constexpr std::uint16_t KEY_BACKSPACE = keynames::key_code("Backspace");
inline constexpr std::uint16_t KEY_TAB = keynames::key_code("Tab");
inline constexpr std::uint16_t KEY_ENTER = keynames::key_code("Enter");
inline constexpr std::uint16_t KEY_ESC = keynames::key_code("Esc");
inline constexpr std::uint16_t KEY_SPACE = keynames::key_code("Space");
// The single quotes are part of the name being looked up. The keypad's plus gives the same
// character, 2Bh, and so arrives as this key too.
inline constexpr std::uint16_t KEY_PLUS = keynames::key_code("'+'");
inline constexpr std::uint16_t KEY_MINUS = keynames::key_code("'-'");
// Alt with a letter has no character: the BIOS gives AL = 0 and scan code 2Dh, which get_key turns
// into 12Dh.
inline constexpr std::uint16_t KEY_ALT_X = keynames::key_code("Alt-X");
inline constexpr std::uint16_t KEY_ALT_V = keynames::key_code("Alt-V");
inline constexpr std::uint16_t KEY_F1 = keynames::key_code("F1");
inline constexpr std::uint16_t KEY_F2 = keynames::key_code("F2");
inline constexpr std::uint16_t KEY_F3 = keynames::key_code("F3");
inline constexpr std::uint16_t KEY_F4 = keynames::key_code("F4");
inline constexpr std::uint16_t KEY_F5 = keynames::key_code("F5");
inline constexpr std::uint16_t KEY_F6 = keynames::key_code("F6");
inline constexpr std::uint16_t KEY_F7 = keynames::key_code("F7");
inline constexpr std::uint16_t KEY_F8 = keynames::key_code("F8");
inline constexpr std::uint16_t KEY_F9 = keynames::key_code("F9");
inline constexpr std::uint16_t KEY_F10 = keynames::key_code("F10");
inline constexpr std::uint16_t KEY_HOME = keynames::key_code("Home");
inline constexpr std::uint16_t KEY_UP = keynames::key_code("Up");
inline constexpr std::uint16_t KEY_PGUP = keynames::key_code("PgUp");
inline constexpr std::uint16_t KEY_LEFT = keynames::key_code("Left");
inline constexpr std::uint16_t KEY_RIGHT = keynames::key_code("Right");
inline constexpr std::uint16_t KEY_END = keynames::key_code("End");
inline constexpr std::uint16_t KEY_DOWN = keynames::key_code("Down");
inline constexpr std::uint16_t KEY_PGDN = keynames::key_code("PgDn");
// A shifted function key has its own scan code, so no shift state is read: F5 gives 13Fh, Shift-F5
// 158h.
inline constexpr std::uint16_t KEY_SHIFT_F5 = keynames::key_code("Shift-F5");
inline constexpr std::uint16_t KEY_SHIFT_F7 = keynames::key_code("Shift-F7");
// get_key acts on this key and waits for the next one, so its callers never receive it.
inline constexpr std::uint16_t KEY_CTRL_F8 = keynames::key_code("Ctrl-F8");
inline constexpr std::uint16_t KEY_ALT_F8 = keynames::key_code("Alt-F8");
inline constexpr std::uint16_t KEY_ALT_F9 = keynames::key_code("Alt-F9");

}  // namespace lumo
