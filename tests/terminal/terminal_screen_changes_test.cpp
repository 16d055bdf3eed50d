// Finding what changed between two screen pictures: the band of rows a scroll moved (and
// moving a picture by it), and the changed span of a row.
#include "platform/terminal/screen_changes.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace pc::terminal {
namespace {

using Picture = std::array<std::uint8_t, SCREEN_BYTES>;

void put_row(Picture& picture, int row, const std::string& text, std::uint8_t attribute = 0x07) {
  for (int col = 0; col < SCREEN_COLUMNS; ++col) {
    picture[row * ROW_BYTES + col * 2] =
        col < static_cast<int>(text.size()) ? static_cast<std::uint8_t>(text[col]) : ' ';
    picture[row * ROW_BYTES + col * 2 + 1] = attribute;
  }
}

// Row r holds "line N" for N = first + r in rows 0..23, the message row "message".
Picture page(int first) {
  Picture picture{};
  for (int row = 0; row < 24; ++row) put_row(picture, row, "line " + std::to_string(first + row));
  put_row(picture, 24, "message", 0x70);
  return picture;
}

TEST(RowShift, ADownScrollIsTheWindowMovingUpByOne) {
  const Picture before = page(0);
  const Picture after = page(1);
  const RowShift shift = find_row_shift(before.data(), after.data());
  EXPECT_EQ(shift.top, 0);
  EXPECT_EQ(shift.bottom, 23);  // the message row stays out of the band
  EXPECT_EQ(shift.lines, 1);
  // Moved as the terminal moves it, the picture matches everywhere but the freed row.
  Picture moved = before;
  apply_row_shift(moved.data(), shift);
  for (int row = 0; row < SCREEN_ROWS; ++row) {
    if (row == 23) continue;
    EXPECT_TRUE(changed_span(&moved[row * ROW_BYTES], &after[row * ROW_BYTES]).empty()) << row;
  }
}

TEST(RowShift, AnUpScrollUnderATitleMovesTheRowsBelowIt) {
  Picture before = page(10);
  Picture after = page(9);
  put_row(before, 0, "title", 0x1F);
  put_row(after, 0, "title", 0x1F);
  const RowShift shift = find_row_shift(before.data(), after.data());
  EXPECT_EQ(shift.top, 1);  // the freed row, written afresh
  EXPECT_EQ(shift.bottom, 23);
  EXPECT_EQ(shift.lines, -1);
  Picture moved = before;
  apply_row_shift(moved.data(), shift);
  for (int row = 2; row <= 23; ++row)
    EXPECT_TRUE(changed_span(&moved[row * ROW_BYTES], &after[row * ROW_BYTES]).empty()) << row;
}

TEST(RowShift, NothingMovesWhenRowsChangeInPlaceOrTooFewMove) {
  struct Case {
    const char* what;
    Picture after;
  };
  Picture one_row = page(0);
  put_row(one_row, 5, "edited");
  Picture new_page = page(40);
  Picture attributes_only = page(0);
  for (int col = 0; col < SCREEN_COLUMNS; ++col) attributes_only[3 * ROW_BYTES + col * 2 + 1] = 0x70;
  // Two rows swapped: row 5 holds the old row 6, but only that one row "moved".
  Picture swapped = page(0);
  put_row(swapped, 5, "line 6");
  put_row(swapped, 6, "line 5");
  const Case cases[] = {{"one row edited", one_row},
                        {"a new page", new_page},
                        {"a highlight painted", attributes_only},
                        {"two rows swapped", swapped},
                        {"nothing changed", page(0)}};
  const Picture before = page(0);
  for (const Case& c : cases)
    EXPECT_EQ(find_row_shift(before.data(), c.after.data()).lines, 0) << c.what;
}

TEST(ChangedSpan, RunsFromTheFirstToTheLastChangedCell) {
  Picture before = page(0), after = page(0);
  const auto row = [](Picture& p) { return &p[4 * ROW_BYTES]; };
  EXPECT_TRUE(changed_span(row(before), row(after)).empty());
  after[4 * ROW_BYTES + 2 * 2] = 'X';           // column 2: a character
  after[4 * ROW_BYTES + 79 * 2 + 1] = 0x1E;     // column 79: an attribute
  const ColumnSpan span = changed_span(row(before), row(after));
  EXPECT_EQ(span.first, 2);
  EXPECT_EQ(span.last, 79);
}

}  // namespace
}  // namespace pc::terminal
