// Names of keys by their key code.
#include "key_names.h"

#include <array>

namespace lumokeys {
namespace {

// A key whose name follows no simple rule.
struct NamedCode {
  std::uint16_t code;
  const char* name;
};

// The size must match the entries: a spare one would have code 0 and a null name, which
// key_name(0) would turn into a string.
constexpr std::array<NamedCode, 54> named_codes = {{
    {0x08, "Backspace"}, {0x09, "Tab"}, {0x0D, "Enter"}, {0x1B, "Esc"}, {0x20, "Space"},
    {0x10F, "Shift-Tab"}, {0x103, "Ctrl-@"},
    {0x13B, "F1"}, {0x13C, "F2"}, {0x13D, "F3"}, {0x13E, "F4"}, {0x13F, "F5"},
    {0x140, "F6"}, {0x141, "F7"}, {0x142, "F8"}, {0x143, "F9"}, {0x144, "F10"},
    {0x185, "F11"}, {0x186, "F12"},
    {0x147, "Home"}, {0x148, "Up"}, {0x149, "PgUp"}, {0x14B, "Left"}, {0x14C, "Keypad 5"},
    {0x14D, "Right"}, {0x14F, "End"}, {0x150, "Down"}, {0x151, "PgDn"}, {0x152, "Ins"},
    {0x153, "Del"},
    {0x154, "Shift-F1"}, {0x158, "Shift-F5"}, {0x15E, "Ctrl-F1"}, {0x165, "Ctrl-F8"},
    {0x168, "Alt-F1"}, {0x16F, "Alt-F8"}, {0x170, "Alt-F9"}, {0x171, "Alt-F10"},
    {0x173, "Ctrl-Left"}, {0x174, "Ctrl-Right"}, {0x175, "Ctrl-End"}, {0x176, "Ctrl-PgDn"},
    {0x177, "Ctrl-Home"}, {0x184, "Ctrl-PgUp"}, {0x18D, "Ctrl-Up"}, {0x191, "Ctrl-Down"},
    {0x197, "Alt-Home"}, {0x198, "Alt-Up"}, {0x199, "Alt-PgUp"}, {0x19B, "Alt-Left"},
    {0x19D, "Alt-Right"}, {0x19F, "Alt-End"}, {0x1A0, "Alt-Down"}, {0x1A1, "Alt-PgDn"},
}};

// Alt-letter scan codes, in the order of the keyboard rows.
constexpr const char* alt_letters_from_10h = "QWERTYUIOP\0\0\0\0ASDFGHJKL\0\0\0\0\0ZXCVBNM";

}  // namespace

std::uint16_t key_code_of(std::uint16_t bios_word) {
  const std::uint8_t character = bios_word & 0xFF;
  // 1E61h gives 61h; 3B00h has no character and gives 13Bh, which is F1.
  return character != 0 ? character : static_cast<std::uint16_t>(0x100 + (bios_word >> 8));
}

std::string key_name(std::uint16_t key_code) {
  // The table goes first because its codes overlap the ranges below: 0Dh is "Enter" here and would
  // otherwise be "Ctrl-M".
  for (const NamedCode& named : named_codes)
    if (named.code == key_code) return named.name;
  if (key_code >= 0x110 && key_code <= 0x132) {
    // 12Dh gives index 29, the "X". The zeros fill scan codes that are no letters, so those fall
    // through.
    const char letter = alt_letters_from_10h[key_code - 0x110];
    if (letter != '\0') return std::string("Alt-") + letter;
  }
  // The digit row runs 1 to 9 and then 0: 178h is "Alt-1", 180h "Alt-9" and 181h "Alt-0".
  if (key_code >= 0x178 && key_code <= 0x181)
    return std::string("Alt-") + static_cast<char>(key_code == 0x181 ? '0' : '1' + key_code - 0x178);
  // 02h is "Ctrl-B".
  if (key_code >= 0x01 && key_code <= 0x1A) return std::string("Ctrl-") + static_cast<char>('A' + key_code - 1);
  // Space has its name from the table, and 7Fh is left without one.
  if (key_code > 0x20 && key_code < 0x7F) return std::string("'") + static_cast<char>(key_code) + "'";
  return {};
}

}  // namespace lumokeys
