// What changed between two pictures of the PC's 80x25 text screen: a band of rows that
// moved up or down (a scroll), and the span of cells that changed within a row.
#pragma once

#include <cstdint>

namespace pc::terminal {

inline constexpr int SCREEN_ROWS = 25;
inline constexpr int SCREEN_COLUMNS = 80;
inline constexpr int ROW_BYTES = SCREEN_COLUMNS * 2;  // character and attribute per cell
inline constexpr int SCREEN_BYTES = SCREEN_ROWS * ROW_BYTES;

// Rows top..bottom scrolled by |lines| rows: up when `lines` is positive (the last
// `lines` rows of the band are freed), down when negative (the first -`lines` rows are
// freed); 0 when nothing moved.
struct RowShift {
  int top = 0;
  int bottom = -1;
  int lines = 0;
  int freed_first() const { return lines > 0 ? bottom - lines + 1 : top; }
  int freed_last() const { return lines > 0 ? bottom : top - lines - 1; }
};

// The band of rows of `before` that stand some rows higher or lower in `after`: by one
// row if at least two rows moved, by more (a page whose last line becomes the next
// page's first) if at least one row that is not plain blanks moved. Where several
// distances fit, the one that carries the most such rows wins. Both pictures are
// SCREEN_BYTES long.
RowShift find_row_shift(const std::uint8_t* before, const std::uint8_t* after);

// Applies `shift` to the picture `cells`, as a terminal scroll does to its screen; the
// freed rows keep what they held (their new content is drawn afterwards).
void apply_row_shift(std::uint8_t* cells, const RowShift& shift);

// The first and last column whose cell differs between two rows of ROW_BYTES;
// `last < first` when the rows are equal.
struct ColumnSpan {
  int first = 0;
  int last = -1;
  bool empty() const { return last < first; }
};
ColumnSpan changed_span(const std::uint8_t* before_row, const std::uint8_t* after_row);

}  // namespace pc::terminal
