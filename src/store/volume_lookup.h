// Volume files, the name hash, and document names (and the documents keys are bound
// to) to docids.
#pragma once

#include <cstdint>

namespace lumo {

std::uint16_t name_hash(const char* name);
std::uint32_t flookup(const char* volume_file, const char* name);
int find_name(const char* name, std::uint8_t* docid);
// The document `key` is bound to, in the current document's domain or else for the
// whole library: its docid into `docid` and 1, or 0 when the key is bound to nothing
// or its document's name is found in no volume.
int configkeylink(std::uint16_t key, std::uint8_t* docid);

}  // namespace lumo
