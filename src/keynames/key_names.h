// The names of keys and their key codes: the one table that lumokeys shows, that sources
// name key links by, and that the reader's key constants come from. Depends on nothing.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace keynames {

// The key code the reader sees for a BIOS key word: a character is its own code; a key
// that types no character (character code 0) is 100h + its scan code.
constexpr std::uint16_t key_code_of_bios_word(std::uint16_t bios_word) {
  const std::uint8_t character = bios_word & 0xFF;
  return character != 0 ? character : static_cast<std::uint16_t>(0x100 + (bios_word >> 8));
}

struct NamedKey {
  std::uint16_t code;
  std::string_view name;
};

// Every key with a name of its own, by key code: each code the PC keyboard gives. The
// other characters are named by rule: 01h-1Ah "Ctrl-A" to "Ctrl-Z", 21h-7Eh the character
// in single quotes ("'a'"), 80h-FFh the number typed on the keypad with Alt held
// ("Alt-Keypad 130").
inline constexpr std::array<NamedKey, 130> named_keys = {{
    {0x08, "Backspace"}, {0x09, "Tab"}, {0x0D, "Enter"}, {0x1B, "Esc"}, {0x20, "Space"},
    {0x1C, "Ctrl-\\"}, {0x1D, "Ctrl-]"}, {0x1E, "Ctrl-^"}, {0x1F, "Ctrl-_"},
    {0x103, "Ctrl-@"}, {0x10E, "Alt-Backspace"}, {0x10F, "Shift-Tab"}, {0x11C, "Alt-Enter"},
    // Alt and a letter: the scan codes follow the rows of the keyboard.
    {0x110, "Alt-Q"}, {0x111, "Alt-W"}, {0x112, "Alt-E"}, {0x113, "Alt-R"}, {0x114, "Alt-T"},
    {0x115, "Alt-Y"}, {0x116, "Alt-U"}, {0x117, "Alt-I"}, {0x118, "Alt-O"}, {0x119, "Alt-P"},
    {0x11E, "Alt-A"}, {0x11F, "Alt-S"}, {0x120, "Alt-D"}, {0x121, "Alt-F"}, {0x122, "Alt-G"},
    {0x123, "Alt-H"}, {0x124, "Alt-J"}, {0x125, "Alt-K"}, {0x126, "Alt-L"},
    {0x12C, "Alt-Z"}, {0x12D, "Alt-X"}, {0x12E, "Alt-C"}, {0x12F, "Alt-V"}, {0x130, "Alt-B"},
    {0x131, "Alt-N"}, {0x132, "Alt-M"},
    {0x13B, "F1"}, {0x13C, "F2"}, {0x13D, "F3"}, {0x13E, "F4"}, {0x13F, "F5"},
    {0x140, "F6"}, {0x141, "F7"}, {0x142, "F8"}, {0x143, "F9"}, {0x144, "F10"},
    {0x147, "Home"}, {0x148, "Up"}, {0x149, "PgUp"}, {0x14B, "Left"}, {0x14C, "Keypad 5"},
    {0x14D, "Right"}, {0x14F, "End"}, {0x150, "Down"}, {0x151, "PgDn"}, {0x152, "Ins"},
    {0x153, "Del"},
    // F1 to F10 with Shift, with Ctrl, with Alt: three runs of ten codes.
    {0x154, "Shift-F1"}, {0x155, "Shift-F2"}, {0x156, "Shift-F3"}, {0x157, "Shift-F4"},
    {0x158, "Shift-F5"}, {0x159, "Shift-F6"}, {0x15A, "Shift-F7"}, {0x15B, "Shift-F8"},
    {0x15C, "Shift-F9"}, {0x15D, "Shift-F10"},
    {0x15E, "Ctrl-F1"}, {0x15F, "Ctrl-F2"}, {0x160, "Ctrl-F3"}, {0x161, "Ctrl-F4"},
    {0x162, "Ctrl-F5"}, {0x163, "Ctrl-F6"}, {0x164, "Ctrl-F7"}, {0x165, "Ctrl-F8"},
    {0x166, "Ctrl-F9"}, {0x167, "Ctrl-F10"},
    {0x168, "Alt-F1"}, {0x169, "Alt-F2"}, {0x16A, "Alt-F3"}, {0x16B, "Alt-F4"},
    {0x16C, "Alt-F5"}, {0x16D, "Alt-F6"}, {0x16E, "Alt-F7"}, {0x16F, "Alt-F8"},
    {0x170, "Alt-F9"}, {0x171, "Alt-F10"},
    {0x173, "Ctrl-Left"}, {0x174, "Ctrl-Right"}, {0x175, "Ctrl-End"}, {0x176, "Ctrl-PgDn"},
    {0x177, "Ctrl-Home"},
    // Alt and a key of the top row: 1 to 9, 0, - and =.
    {0x178, "Alt-1"}, {0x179, "Alt-2"}, {0x17A, "Alt-3"}, {0x17B, "Alt-4"}, {0x17C, "Alt-5"},
    {0x17D, "Alt-6"}, {0x17E, "Alt-7"}, {0x17F, "Alt-8"}, {0x180, "Alt-9"}, {0x181, "Alt-0"},
    {0x182, "Alt--"}, {0x183, "Alt-="},
    {0x184, "Ctrl-PgUp"}, {0x185, "F11"}, {0x186, "F12"}, {0x187, "Shift-F11"},
    {0x188, "Shift-F12"}, {0x189, "Ctrl-F11"}, {0x18A, "Ctrl-F12"}, {0x18B, "Alt-F11"},
    {0x18C, "Alt-F12"}, {0x18D, "Ctrl-Up"}, {0x191, "Ctrl-Down"}, {0x192, "Ctrl-Ins"},
    {0x193, "Ctrl-Del"},
    {0x197, "Alt-Home"}, {0x198, "Alt-Up"}, {0x199, "Alt-PgUp"}, {0x19B, "Alt-Left"},
    {0x19D, "Alt-Right"}, {0x19F, "Alt-End"}, {0x1A0, "Alt-Down"}, {0x1A1, "Alt-PgDn"},
    {0x1A2, "Alt-Ins"}, {0x1A3, "Alt-Del"},
}};

// The name lumokeys shows for a key code: "F1", "Alt-X", "Ctrl-B", "'a'"...; empty when
// the key has no name.
std::string key_name(std::uint16_t code);
// The name nearest to a name no key has, for a hint: the fewest letters to add, drop or
// change, case aside ("Ctrl-F13" is nearest to "Ctrl-F12"); empty when none is near.
std::string nearest_key_name(std::string_view unknown);

namespace detail {

constexpr char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  return true;
}

// Not usable in a constant expression: key_code() calls it to stop a compile on a name
// the table does not know.
inline void unknown_key_name() {}

}  // namespace detail

// The key code of a name key_name gives, in any case ("alt-w" is Alt-W), except that a
// quoted character is that character exactly ("'a'" and "'A'" differ). "Ctrl-H", "Ctrl-I"
// and "Ctrl-M" name the codes key_name shows as Backspace, Tab and Enter.
constexpr std::optional<std::uint16_t> key_code_of_name(std::string_view name) {
  for (const NamedKey& key : named_keys)
    if (detail::same_ignoring_case(name, key.name)) return key.code;
  if (name.size() == 6 && detail::same_ignoring_case(name.substr(0, 5), "Ctrl-")) {
    const char letter = detail::ascii_lower(name[5]);
    if (letter >= 'a' && letter <= 'z') return static_cast<std::uint16_t>(letter - 'a' + 1);
  }
  if (name.size() == 3 && name[0] == '\'' && name[2] == '\'' && name[1] > 0x20 && name[1] < 0x7F)
    return static_cast<std::uint8_t>(name[1]);
  constexpr std::string_view keypad = "Alt-Keypad ";
  if (name.size() == keypad.size() + 3 && detail::same_ignoring_case(name.substr(0, keypad.size()), keypad)) {
    int number = 0;
    for (char digit : name.substr(keypad.size())) {
      if (digit < '0' || digit > '9') return std::nullopt;
      number = number * 10 + (digit - '0');
    }
    if (number >= 0x80 && number <= 0xFF) return static_cast<std::uint16_t>(number);
  }
  return std::nullopt;
}

// The key code of a name, for constants: a name the table does not know does not compile.
consteval std::uint16_t key_code(std::string_view name) {
  const std::optional<std::uint16_t> code = key_code_of_name(name);
  if (!code) detail::unknown_key_name();
  return code.value_or(0);
}

}  // namespace keynames
