// Names of keys in sources and listings: "F1", "Shift-F5", "Esc", "Alt-X", "#315".
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace lumovol {

// The key code (as the reader receives it) of a key name, case-insensitively; "#n" is
// the decimal key code n and a single character is that character's key.
std::optional<std::uint16_t> key_code_of(const std::string& name);
// The name of a key code for listings: "F1", "Esc", or "#n" for keys without a name.
std::string key_display_name(std::uint16_t code);

}  // namespace lumovol
