// What document text means to the reader: link names, link extents, choice lines.
#pragma once

#include <cstdint>

#include "store/text_buffers.h"

namespace lumo {

// Copies up to six ASCII letters and digits from src, NUL-terminated (dest: 7 bytes).
void copy_link_name(char* dest, const std::uint8_t* src);
// The first and last screen column of the extent of the mark whose name begins at
// column c of the line; last is at most 79.
void link_extent(const std::uint8_t* line, int c, int* first, int* last);
// The choice-line test of the current document's kind (bar index file or not).
int is_choice_line(textpos p);
int has_prefix_ci(const char* text, const char* prefix);

}  // namespace lumo
