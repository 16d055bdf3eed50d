// Finding scrolls and changed cells between two pictures of the screen, so that the
// terminal is sent a scroll and the few cells that really changed.
#include "platform/terminal/screen_changes.h"

#include <cstring>

namespace pc::terminal {

namespace {

// A single moved row is cheaper to rewrite than to scroll.
constexpr int MIN_MOVED_ROWS = 2;

const std::uint8_t* row_of(const std::uint8_t* cells, int row) { return cells + row * ROW_BYTES; }

bool same_row(const std::uint8_t* a, int row_a, const std::uint8_t* b, int row_b) {
  return std::memcmp(row_of(a, row_a), row_of(b, row_b), ROW_BYTES) == 0;
}

// Rows top.. of `after` that hold the row below them in `before`: the band ends at the
// first row that does not (the freed row at the bottom).
RowShift moved_up_from(const std::uint8_t* before, const std::uint8_t* after, int top) {
  int row = top;
  while (row + 1 < SCREEN_ROWS && same_row(after, row, before, row + 1)) ++row;
  if (row - top < MIN_MOVED_ROWS) return {};
  return {top, row, 1};
}

// Row `top` is the freed row; the rows below it hold the row above them in `before`.
RowShift moved_down_from(const std::uint8_t* before, const std::uint8_t* after, int top) {
  int row = top + 1;
  while (row < SCREEN_ROWS && same_row(after, row, before, row - 1)) ++row;
  if (row - 1 - top < MIN_MOVED_ROWS) return {};
  return {top, row - 1, -1};
}

}  // namespace

RowShift find_row_shift(const std::uint8_t* before, const std::uint8_t* after) {
  // A band starts at a changed row; rows above it that changed too (a title, say) are
  // simply rewritten.
  for (int top = 0; top + MIN_MOVED_ROWS < SCREEN_ROWS; ++top) {
    if (same_row(before, top, after, top)) continue;
    if (const RowShift up = moved_up_from(before, after, top); up.lines != 0) return up;
    if (const RowShift down = moved_down_from(before, after, top); down.lines != 0) return down;
  }
  return {};
}

void apply_row_shift(std::uint8_t* cells, const RowShift& shift) {
  if (shift.lines == 0) return;
  const auto moved = static_cast<std::size_t>(shift.bottom - shift.top) * ROW_BYTES;
  if (shift.lines > 0)
    std::memmove(cells + shift.top * ROW_BYTES, cells + (shift.top + 1) * ROW_BYTES, moved);
  else
    std::memmove(cells + (shift.top + 1) * ROW_BYTES, cells + shift.top * ROW_BYTES, moved);
}

ColumnSpan changed_span(const std::uint8_t* before_row, const std::uint8_t* after_row) {
  ColumnSpan span;
  int first = 0;
  while (first < SCREEN_COLUMNS &&
         std::memcmp(before_row + first * 2, after_row + first * 2, 2) == 0)
    ++first;
  if (first == SCREEN_COLUMNS) return span;
  int last = SCREEN_COLUMNS - 1;
  while (std::memcmp(before_row + last * 2, after_row + last * 2, 2) == 0) --last;
  span.first = first;
  span.last = last;
  return span;
}

}  // namespace pc::terminal
