// The searchable text of a document line, shared by the word search (F7) and the
// library search (Shift-F7): the bytes up to the first control byte other than RS.
#pragma once

#include <cstddef>
#include <cstdint>

namespace lumo {

// The searchable text of a line runs up to its first control byte; RS (1Eh) is the
// one control byte that belongs to it.
inline bool ends_searchable_text(std::uint8_t b) { return b < 0x20 && b != 0x1E; }

// The searchable length of a line, which cannot run past `limit` bytes (where its
// buffer ends, and a buffer's line ends); without a limit the line's own end stops it.
inline std::size_t searchable_length(const std::uint8_t* line, std::size_t limit = SIZE_MAX) {
  std::size_t n = 0;
  while (n < limit && !ends_searchable_text(line[n])) ++n;
  return n;
}

}  // namespace lumo
