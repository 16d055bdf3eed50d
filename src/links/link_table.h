// Reading a document's link table: 9-byte entries in its first buffer.
#pragma once

#include <cstdint>

#include "store/docid.h"

namespace lumo {

// Pointer to the key bytes of the first entry that begins with key (first buffer
// must be current), or null.
std::uint8_t* find_link_entry(const char* key);
// The docid of the entry whose key bytes find_link_entry returned: '1' and the
// entry's 6 target bytes as stored, copied out of the buffer, which opening a
// document may reuse.
docid_t link_entry_target(const std::uint8_t* key);
// The line that following the entry opens its target at (1 = the first line of its
// text), from the document's landing block; 0 for its start. First buffer current.
std::uint32_t link_entry_landing(const std::uint8_t* key);
// Handles are the key bytes' offset in the document + 101. The entry after `handle`
// (the first for 0), or 0 after the last, without a table, or when `handle` names no
// entry of the table.
std::uint32_t next_link_entry(std::uint32_t handle);
// The key bytes of the entry `handle` names (in the first buffer: use at once), or null.
const std::uint8_t* link_entry_name(std::uint32_t handle);

}  // namespace lumo
