// The searchable text of a document line, shared by the word search (F7) and the
// library search (Shift-F7): the bytes up to the first control byte other than RS.
#pragma once

#include <cstddef>
#include <cstdint>

#include "links/text_conventions.h"
#include "rules/text_codes.h"

namespace lumo {

// The searchable text of a line runs up to its first control byte; RS (1Eh) is the
// one control byte that belongs to it.
inline bool ends_searchable_text(std::uint8_t b) { return b < 0x20 && b != rules::REFERENCE_START; }

// The searchable length of a line, which cannot run past `limit` bytes (where its
// buffer ends, and a buffer's line ends); without a limit the line's own end stops it.
inline std::size_t searchable_length(const std::uint8_t* line, std::size_t limit = SIZE_MAX) {
  std::size_t n = 0;
  while (n < limit && !ends_searchable_text(line[n])) ++n;
  return n;
}

// Where target (target_len bytes) begins in `length` bytes of searchable text, ASCII
// case ignored, or -1. A place is tried only when the whole target fits, so the
// comparison never runs on into the control byte that ends the text.
inline long hit_in_searchable_text(const std::uint8_t* text, std::size_t length, const char* target,
                                   std::size_t target_len) {
  if (target_len > length) return -1;
  const char* chars = reinterpret_cast<const char*>(text);
  for (std::size_t i = 0; i < length && i + target_len <= length; ++i)
    if (has_prefix_ci(chars + i, target)) return static_cast<long>(i);
  return -1;
}

}  // namespace lumo
