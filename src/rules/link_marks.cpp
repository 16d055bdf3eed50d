// Link names and link extents, read from a line that ends in an LF.
#include "rules/link_marks.h"

namespace rules {
namespace {

bool is_control(std::uint8_t b) { return b < 0x20; }

// Step 1: the column just past the mark's ">", or the first control byte if the mark
// has no ">" before it.
int past_mark_end(const std::uint8_t* line, int c) {
  int i = c;
  while (!is_control(line[i]) && line[i] != '>') ++i;
  return line[i] == '>' ? i + 1 : i;
}

// Step 2: one column past the first non-blank after the mark, or the line end.
int past_first_nonblank(const std::uint8_t* line, int i) {
  while (!is_control(line[i])) {
    const std::uint8_t taken = line[i++];
    if (taken != ' ') break;
  }
  return i;
}

// Step 4: the column x at which the description stops. line[x + 3] is looked at only
// while line[x + 2] is not the line's LF, so the scan never reads the next line.
int description_stop(const std::uint8_t* line, int x) {
  for (;; ++x) {
    if (is_control(line[x]) || is_control(line[x + 1])) return x;
    if (line[x] != ':' && line[x + 1] == ' ' && (line[x + 2] == ' ' || is_control(line[x + 2])))
      return x;
    if (line[x + 2] != '\n' && line[x + 3] == '<') return x;
  }
}

}  // namespace

void copy_link_name(char* dest, const std::uint8_t* src) {
  int n = 0;
  while (n < LINK_NAME_MAX && is_link_name_byte(src[n])) {
    dest[n] = static_cast<char>(src[n]);
    ++n;
  }
  dest[n] = '\0';
}

void link_extent(const std::uint8_t* line, int c, int* first, int* last) {
  if (c < 0) c = 0;  // a column before the line start would read outside it
  const int stop = past_mark_end(line, c);
  const int g = stop - 1;
  const int pos = past_first_nonblank(line, stop);

  int right;
  if (pos > 0 && line[pos - 1] == '<') {
    right = pos - 2 < g + 2 ? pos - 2 : g + 2;
  } else {
    right = description_stop(line, pos) + 2;
  }

  int left = c - 1;
  for (int k = 0; k < 2 && left > 0 && line[left - 1] == ' '; ++k) --left;
  if (left < 0) left = 0;

  // A mark beyond the last column (a line wider than the screen) keeps a one-cell
  // extent at the screen's edge rather than a reversed or off-screen range.
  if (left > LAST_COLUMN) left = LAST_COLUMN;
  if (right > LAST_COLUMN) right = LAST_COLUMN;
  if (right < left) right = left;
  *first = left;
  *last = right;
}

}  // namespace rules
