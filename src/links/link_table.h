// Reading a document's link table: 9-byte entries in its first buffer.
#pragma once

#include <cstdint>

namespace lumo {

// Pointer to the key bytes of the first entry that begins with key (first buffer
// must be current), or null.
std::uint8_t* find_link_entry(const char* key);
std::uint32_t next_link_entry(std::uint32_t handle);
const std::uint8_t* link_entry_name(std::uint32_t handle);

}  // namespace lumo
