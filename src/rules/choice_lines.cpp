// Reading the numbers of a reference line, never past the line's LF.
#include "rules/choice_lines.h"

namespace rules {
namespace {

bool is_digit(std::uint8_t c) { return c >= '0' && c <= '9'; }

// A run of decimal digits of at most `max_digits` whose value is at most `limit`;
// false for a longer run or a larger value (no such document can be meant).
bool read_number(const std::uint8_t** p, int max_digits, std::uint64_t limit, std::uint64_t* value) {
  *value = 0;
  for (int digits = 0; is_digit(**p); ++digits, ++*p) {
    if (digits == max_digits) return false;
    *value = *value * 10 + (**p - '0');
  }
  return *value <= limit;
}

}  // namespace

reference_result reference_numbers(const std::uint8_t* line, std::uint32_t* offset, std::uint16_t* volume,
                                   std::uint32_t* landing) {
  const std::uint8_t* p = line;
  while (*p != '\r' && *p != '\n') ++p;
  if (*p != '\r') return REF_NO_CR;
  ++p;
  std::uint64_t off = 0, vol = 0;
  if (!read_number(&p, MAX_OFFSET_DIGITS, 0xFFFFFFFFu, &off)) return REF_BAD_NUMBER;
  // One separator byte of any value; the line's own LF is not one.
  if (*p != '\n') ++p;
  if (!read_number(&p, MAX_VOLUME_DIGITS, 0xFFFFu, &vol)) return REF_BAD_NUMBER;
  if (landing != nullptr) {
    // A landing line that is not a number is no landing line: the target opens at
    // its start, as before there were any.
    std::uint64_t line_number = 0;
    if (*p == ' ' && is_digit(p[1])) {
      ++p;
      if (!read_number(&p, MAX_OFFSET_DIGITS, 0xFFFFFFFFu, &line_number)) line_number = 0;
    }
    *landing = static_cast<std::uint32_t>(line_number);
  }
  *offset = static_cast<std::uint32_t>(off);
  *volume = static_cast<std::uint16_t>(vol);
  return REF_OK;
}

}  // namespace rules
