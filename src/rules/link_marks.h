// Link marks on a line ("<name>") and how far the highlight of a link reaches: the
// mark, its description and up to two blanks of margin each side.
#pragma once

#include <cstdint>

#include "rules/text_codes.h"

namespace rules {

inline bool is_link_name_byte(std::uint8_t b) {
  return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9');
}

// A link's name: up to six ASCII letters and digits, and the NUL after them.
inline constexpr int LINK_NAME_BYTES = 7;

// Copies up to six ASCII letters and digits from src, NUL-terminated (dest:
// LINK_NAME_BYTES bytes).
void copy_link_name(char* dest, const std::uint8_t* src);

// The first and last screen column of the extent of the mark whose name begins at
// column c of the line; last is at most 79. The line ends in an LF, and nothing past
// that LF is read.
void link_extent(const std::uint8_t* line, int c, int* first, int* last);

}  // namespace rules
