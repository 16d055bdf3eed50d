// Reading the targets of reference lines and bar lines, never past the line's end.
#include "links/choice_targets.h"

#include <cstring>

namespace lumo {
namespace {

constexpr int MAX_OFFSET_DIGITS = 10;
constexpr int MAX_VOLUME_DIGITS = 5;
constexpr std::size_t MAX_FILE_NAME = 62;

bool is_digit(std::uint8_t c) { return c >= '0' && c <= '9'; }

// A run of decimal digits of at most `max_digits` whose value is at most `limit`;
// false for a longer run or a larger value (no such document can be meant).
bool read_number(const std::uint8_t** p, int max_digits, std::uint64_t limit,
                 std::uint64_t* value) {
  *value = 0;
  for (int digits = 0; is_digit(**p); ++digits, ++*p) {
    if (digits == max_digits) return false;
    *value = *value * 10 + (**p - '0');
  }
  return *value <= limit;
}

bool is_white(std::uint8_t c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

}  // namespace

reference_result reference_target(const std::uint8_t* line, docid_t* out, std::uint32_t* landing) {
  const std::uint8_t* p = line;
  while (*p != '\r' && *p != '\n') ++p;
  if (*p != '\r') return REF_NO_CR;
  ++p;
  std::uint64_t offset = 0, volume = 0;
  if (!read_number(&p, MAX_OFFSET_DIGITS, 0xFFFFFFFFu, &offset)) return REF_BAD_NUMBER;
  // One separator byte of any value; the line's own LF is not one.
  if (*p != '\n') ++p;
  if (!read_number(&p, MAX_VOLUME_DIGITS, 0xFFFFu, &volume)) return REF_BAD_NUMBER;
  std::uint64_t line_number = 0;
  if (landing != nullptr) {
    // A landing line that is not a number is no landing line: the target opens at
    // its start, as before there were any.
    if (*p == ' ' && is_digit(p[1])) {
      ++p;
      if (!read_number(&p, MAX_OFFSET_DIGITS, 0xFFFFFFFFu, &line_number)) line_number = 0;
    }
    *landing = static_cast<std::uint32_t>(line_number);
  }
  *out = make_volume_docid(static_cast<std::uint16_t>(volume),
                           static_cast<std::uint32_t>(offset));
  return REF_OK;
}

int bar_target_name(textpos line, char name[63]) {
  const std::uint8_t* p = line_text(line);
  while (*p != '|' && *p != '\n') ++p;
  if (*p != '|') return 0;
  ++p;
  // A line ends at its LF, which a buffer always holds, so the skip stops there
  // and goes on at the start of the next line of the text.
  while (is_white(*p)) {
    if (*p == '\n') {
      line = next_line(line);
      if (!line) {
        name[0] = '\0';
        return 1;
      }
      p = line_text(line);
    } else {
      ++p;
    }
  }
  std::size_t n = 0;
  while (n < MAX_FILE_NAME && p[n] != ' ' && p[n] != '\r' && p[n] != '\n') {
    name[n] = static_cast<char>(p[n]);
    ++n;
  }
  name[n] = '\0';
  return 1;
}

}  // namespace lumo
