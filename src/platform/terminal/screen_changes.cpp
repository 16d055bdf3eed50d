// Finding scrolls (by one row or by many) and changed cells between two pictures of the
// screen, so that the terminal is sent a scroll and the few cells that really changed.
#include "platform/terminal/screen_changes.h"

#include <cstring>
#include <initializer_list>

namespace pc::terminal {

namespace {

// A single row moved by one is cheaper to rewrite than to scroll; moved by more, the
// rows freed on the way are blank and need no erasing, which pays for the scroll.
constexpr int MIN_ROWS_MOVED_BY_ONE = 2;

const std::uint8_t* row_of(const std::uint8_t* cells, int row) { return cells + row * ROW_BYTES; }

// A cell's character and attribute as one word, compared in one step.
std::uint16_t cell_at(const std::uint8_t* row_cells, int col) {
  std::uint16_t cell;
  std::memcpy(&cell, row_cells + col * 2, sizeof cell);
  return cell;
}

// Rows that differ mostly differ in their first cells: those are compared in one step
// before the rest of the row is.
bool same_row(const std::uint8_t* a, int row_a, const std::uint8_t* b, int row_b) {
  const std::uint8_t* first = row_of(a, row_a);
  const std::uint8_t* second = row_of(b, row_b);
  std::uint64_t first_cells, second_cells;
  std::memcpy(&first_cells, first, sizeof first_cells);
  std::memcpy(&second_cells, second, sizeof second_cells);
  return first_cells == second_cells && std::memcmp(first, second, ROW_BYTES) == 0;
}

// Spaces in one attribute: as cheap to draw on a freed row as to scroll there.
bool plain_blanks(const std::uint8_t* cells, int row) {
  const std::uint8_t* cell = row_of(cells, row);
  for (int col = 0; col < SCREEN_COLUMNS; ++col)
    if (cell[col * 2] != ' ' || cell[col * 2 + 1] != cell[1]) return false;
  return true;
}

// A band starting at `top` moved by `by` rows, with the count of its moved rows that are
// not plain blanks.
struct Candidate {
  RowShift shift;
  int moved = 0;
  int worth = 0;
};

// Rows of `after` from `first` on that hold the row `by` above or below them in `before`
// (`by` positive: the row below); the band ends at the first row that does not.
Candidate moved_by(const std::uint8_t* before, const std::uint8_t* after, int top, int by) {
  Candidate found;
  const int first = by > 0 ? top : top - by;  // the first row holding a moved one
  int row = first;
  while (row < SCREEN_ROWS && row + by < SCREEN_ROWS && same_row(after, row, before, row + by)) {
    found.worth += plain_blanks(after, row) ? 0 : 1;
    ++row;
  }
  found.moved = row - first;
  const int bottom = by > 0 ? row - 1 + by : row - 1;
  const bool enough = by == 1 || by == -1 ? found.moved >= MIN_ROWS_MOVED_BY_ONE : found.worth >= 1;
  if (enough) found.shift = {top, bottom, by};
  return found;
}

bool better(const Candidate& a, const Candidate& b) {
  if (a.shift.lines == 0) return false;
  if (b.shift.lines == 0) return true;
  if (a.worth != b.worth) return a.worth > b.worth;
  return a.moved > b.moved;
}

// The best band starting at `top`: shorter distances first, up before down, so that a
// tie keeps the smaller scroll.
RowShift best_shift_from(const std::uint8_t* before, const std::uint8_t* after, int top) {
  Candidate best;
  for (int distance = 1; top + distance < SCREEN_ROWS; ++distance) {
    // A band this far away holds at most the rows left below it: once those are no more
    // than the best band carries, no band further away can beat it.
    if (best.shift.lines != 0 && SCREEN_ROWS - top - distance <= best.worth) break;
    for (const int by : {distance, -distance}) {
      const Candidate found = moved_by(before, after, top, by);
      if (better(found, best)) best = found;
    }
  }
  return best.shift;
}

}  // namespace

RowShift find_row_shift(const std::uint8_t* before, const std::uint8_t* after) {
  // A band starts at a changed row; rows above it that changed too (a title, say) are
  // simply rewritten.
  for (int top = 0; top + 1 < SCREEN_ROWS; ++top) {
    if (same_row(before, top, after, top)) continue;
    if (const RowShift shift = best_shift_from(before, after, top); shift.lines != 0) return shift;
  }
  return {};
}

void apply_row_shift(std::uint8_t* cells, const RowShift& shift) {
  if (shift.lines == 0) return;
  const int distance = shift.lines > 0 ? shift.lines : -shift.lines;
  const auto moved = static_cast<std::size_t>(shift.bottom - shift.top + 1 - distance) * ROW_BYTES;
  if (shift.lines > 0)
    std::memmove(cells + shift.top * ROW_BYTES, cells + (shift.top + distance) * ROW_BYTES, moved);
  else
    std::memmove(cells + (shift.top + distance) * ROW_BYTES, cells + shift.top * ROW_BYTES, moved);
}

ColumnSpan changed_span(const std::uint8_t* before_row, const std::uint8_t* after_row) {
  ColumnSpan span;
  // Most rows of an update are unchanged: one comparison of the whole row settles them.
  if (std::memcmp(before_row, after_row, ROW_BYTES) == 0) return span;
  int first = 0;
  while (cell_at(before_row, first) == cell_at(after_row, first)) ++first;
  int last = SCREEN_COLUMNS - 1;
  while (cell_at(before_row, last) == cell_at(after_row, last)) --last;
  span.first = first;
  span.last = last;
  return span;
}

}  // namespace pc::terminal
