// Volume files, the name hash, and document names to docids.
#pragma once

#include <cstdint>

namespace lumo {

std::uint16_t name_hash(const char* name);
std::uint32_t flookup(const char* volume_file, const char* name);
int find_name(const char* name, std::uint8_t* docid);

}  // namespace lumo
