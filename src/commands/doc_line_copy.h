// A document line as printing and saving take it: its text without the line's own end.
#pragma once

#include <cstdint>

namespace lumo {

// Copies a document line up to its first CR or LF, at most 127 bytes, into dest
// (128 bytes) and terminates it; a null line gives the empty text.
void copy_doc_line(char* dest, const std::uint8_t* text);

}  // namespace lumo
