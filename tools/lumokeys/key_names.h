// Readable names for the key codes the reader knows, for the key chart of lumokeys.
#pragma once

#include <cstdint>
#include <string>

namespace lumokeys {

// The reader's key code of a BIOS key word: the character code, or 100h + the scan
// code when the character code is 0.
std::uint16_t key_code_of(std::uint16_t bios_word);

// "F1", "Alt-X", "'a'", "Ctrl-B"...; empty when the key has no name here.
std::string key_name(std::uint16_t key_code);

}  // namespace lumokeys
