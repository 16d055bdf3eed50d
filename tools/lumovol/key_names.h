// Keys as sources and listings write them: the names lumokeys shows ("F1", "Alt-W",
// "Ctrl-Left", "'a'"), a single character, or "#315" for any key code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace lumovol {

// The key code (as the reader receives it) of a key in a source: a key name, in any case
// but a quoted character's; a single character, that character's key; "#n", the decimal
// key code n.
std::optional<std::uint16_t> key_code_of(const std::string& name);
// The name of a key code for listings: "F1", "Esc", or "#n" for keys without a name.
std::string key_display_name(std::uint16_t code);

}  // namespace lumovol
