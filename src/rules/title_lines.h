// Title lines: the leading lines of a document that begin with '[' stay fixed at the
// top of the window while the rest scrolls.
#pragma once

#include <cstdint>

#include "rules/text_codes.h"

namespace rules {

inline bool is_title_line(const std::uint8_t* line) { return line[0] == '['; }

// The fixed title rows for a document that begins with `leading` title lines: at most
// 23 (the surplus scrolls like text), and none when every line of it is one.
inline int title_rows(int leading, bool every_line_is_title) {
  if (every_line_is_title) return 0;
  return leading < MAX_TITLE_ROWS ? leading : MAX_TITLE_ROWS;
}

}  // namespace rules
