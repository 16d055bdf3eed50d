// Key codes as get_key delivers them: the character code, or 100h + the scan code.
#pragma once

#include <cstdint>

namespace lumo {

inline constexpr std::uint16_t KEY_BACKSPACE = 0x08;
inline constexpr std::uint16_t KEY_TAB = 0x09;
inline constexpr std::uint16_t KEY_ENTER = 0x0D;
inline constexpr std::uint16_t KEY_ESC = 0x1B;
inline constexpr std::uint16_t KEY_SPACE = 0x20;
inline constexpr std::uint16_t KEY_PLUS = 0x2B;
inline constexpr std::uint16_t KEY_MINUS = 0x2D;
inline constexpr std::uint16_t KEY_ALT_X = 0x12D;
inline constexpr std::uint16_t KEY_ALT_V = 0x12F;
inline constexpr std::uint16_t KEY_F1 = 0x13B;
inline constexpr std::uint16_t KEY_F2 = 0x13C;
inline constexpr std::uint16_t KEY_F3 = 0x13D;
inline constexpr std::uint16_t KEY_F4 = 0x13E;
inline constexpr std::uint16_t KEY_F5 = 0x13F;
inline constexpr std::uint16_t KEY_F6 = 0x140;
inline constexpr std::uint16_t KEY_F7 = 0x141;
inline constexpr std::uint16_t KEY_F8 = 0x142;
inline constexpr std::uint16_t KEY_F9 = 0x143;
inline constexpr std::uint16_t KEY_F10 = 0x144;
inline constexpr std::uint16_t KEY_HOME = 0x147;
inline constexpr std::uint16_t KEY_UP = 0x148;
inline constexpr std::uint16_t KEY_PGUP = 0x149;
inline constexpr std::uint16_t KEY_LEFT = 0x14B;
inline constexpr std::uint16_t KEY_RIGHT = 0x14D;
inline constexpr std::uint16_t KEY_END = 0x14F;
inline constexpr std::uint16_t KEY_DOWN = 0x150;
inline constexpr std::uint16_t KEY_PGDN = 0x151;
inline constexpr std::uint16_t KEY_SHIFT_F5 = 0x158;
inline constexpr std::uint16_t KEY_CTRL_F8 = 0x165;
inline constexpr std::uint16_t KEY_ALT_F8 = 0x16F;
inline constexpr std::uint16_t KEY_ALT_F9 = 0x170;

}  // namespace lumo
