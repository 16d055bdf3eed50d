// The lines line mode selects and what they lead to: a reference line (RS first, its
// target's numbers after a CR), a colon line (':' at column 12), and in a bar index
// file a bar line (a '|' in its shown part, a file name after it). Every line here
// ends in an LF, and nothing past that LF is read.
#pragma once

#include <cstddef>
#include <cstdint>

#include "rules/text_codes.h"

namespace rules {

// The selection bar covers these columns of a choice line, whatever the line's length.
inline constexpr int SELECTION_FIRST_COLUMN = 2;
inline constexpr int SELECTION_LAST_COLUMN = 76;

inline bool is_reference_line(const std::uint8_t* line) { return line[0] == REFERENCE_START; }

// A line that ends before column 12 is no colon line: its byte there would belong to
// the following line.
inline bool is_colon_line(const std::uint8_t* line) {
  for (int i = 0; i < COLON_COLUMN; ++i) {
    if (line[i] == '\n') return false;
  }
  return line[COLON_COLUMN] == ':';
}

// The byte after the first '|' of the line's shown part (which ends at NUL, CR or
// LF), or nullptr when the line is no bar line.
inline const std::uint8_t* after_bar(const std::uint8_t* line) {
  for (const std::uint8_t* p = line;; ++p) {
    if (*p == BAR) return p + 1;
    if (*p == 0 || *p == '\r' || *p == '\n') return nullptr;
  }
}

inline bool is_bar_line(const std::uint8_t* line) { return after_bar(line) != nullptr; }

// A plain file whose first byte is the bar is a bar index file; its first line only
// marks it and is no part of its text.
inline bool is_bar_index_start(std::uint8_t first_byte) { return first_byte == BAR; }

// Past the white space (blank, tab, CR, VT, FF) from p: at the first byte of the
// file name a bar line gives, or at the line's LF, where the name, if any, is
// looked for at the start of the following line.
inline const std::uint8_t* skip_bar_white(const std::uint8_t* p) {
  while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\v' || *p == '\f') ++p;
  return p;
}

// The length of the file name at p: up to a blank, CR, LF or NUL, at most 62 bytes.
inline std::size_t bar_name_length(const std::uint8_t* p) {
  std::size_t n = 0;
  while (n < MAX_FILE_NAME && p[n] != ' ' && p[n] != '\r' && p[n] != '\n' && p[n] != 0) ++n;
  return n;
}

enum reference_result { REF_NO_CR, REF_BAD_NUMBER, REF_OK };

// The record offset and volume number after the first CR of a reference line: at
// most 10 and 5 digits, values that fit 32 and 16 bits, one separator byte of any
// value between them; and into *landing, when given, the line to open the target at:
// the number after a blank after the volume (1 = the target's first line), else 0.
reference_result reference_numbers(const std::uint8_t* line, std::uint32_t* offset, std::uint16_t* volume,
                                   std::uint32_t* landing = nullptr);

}  // namespace rules
