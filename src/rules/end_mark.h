// The end mark: ".Q" or "/q" (either case) at the start of a line ends the text; the
// lines after it are never shown.
#pragma once

#include <cstddef>
#include <cstdint>

namespace rules {

inline bool is_end_mark_lead(std::uint8_t b) { return b == '.' || b == '/'; }
inline bool is_end_mark_letter(std::uint8_t b) { return b == 'Q' || b == 'q'; }

// Whether the `available` bytes at a line's start p begin with the end mark.
inline bool starts_with_end_mark(const std::uint8_t* p, std::size_t available) {
  return available >= 2 && is_end_mark_lead(p[0]) && is_end_mark_letter(p[1]);
}

}  // namespace rules
