// Finding what changed between two screen pictures: the band of rows a scroll moved by one
// or by many (and moving a picture by it), and the changed span of a row.
#include "platform/terminal/screen_changes.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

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

// A page forward keeps the old page's last lines at the top; a page back keeps its first
// lines at the bottom. The band moves by the page's height less those lines.
TEST(RowShift, APageKeepingSomeLinesMovesByManyRows) {
  struct Case {
    const char* what;
    int before_first, after_first;
    RowShift expected;
  };
  const Case cases[] = {
      {"a page forward keeping two lines", 0, 22, {0, 23, 22}},
      {"a page forward keeping one line", 0, 23, {0, 23, 23}},
      {"a page back keeping two lines", 22, 0, {0, 23, -22}},
      {"a half page forward", 0, 12, {0, 23, 12}},
  };
  for (const Case& c : cases) {
    const Picture before = page(c.before_first);
    const Picture after = page(c.after_first);
    const RowShift shift = find_row_shift(before.data(), after.data());
    EXPECT_EQ(shift.top, c.expected.top) << c.what;
    EXPECT_EQ(shift.bottom, c.expected.bottom) << c.what;
    EXPECT_EQ(shift.lines, c.expected.lines) << c.what;
    // Every row of the band that is not freed matches once the picture is moved.
    Picture moved = before;
    apply_row_shift(moved.data(), shift);
    for (int row = shift.top; row <= shift.bottom; ++row) {
      const bool freed = row >= shift.freed_first() && row <= shift.freed_last();
      EXPECT_EQ(changed_span(&moved[row * ROW_BYTES], &after[row * ROW_BYTES]).empty(), !freed)
          << c.what << ", row " << row;
    }
    EXPECT_TRUE(changed_span(&moved[24 * ROW_BYTES], &after[24 * ROW_BYTES]).empty()) << c.what;
  }
}

// Where rows could have come from more than one distance, the one that brings the most
// rows along is taken; blank rows that happen to match bring nothing.
TEST(RowShift, TheDistanceCarryingMostRowsWinsAndBlanksCarryNothing) {
  Picture before = page(0);
  Picture after = page(100);
  put_row(after, 0, "alpha");
  put_row(after, 1, "beta");
  put_row(after, 2, "gamma");
  put_row(before, 5, "alpha");  // one row fits a move by 5
  put_row(before, 10, "alpha");  // three fit a move by 10
  put_row(before, 11, "beta");
  put_row(before, 12, "gamma");
  const RowShift shift = find_row_shift(before.data(), after.data());
  EXPECT_EQ(shift.top, 0);
  EXPECT_EQ(shift.lines, 10);
  EXPECT_EQ(shift.bottom, 12);

  Picture blank_before = page(0);
  Picture blank_after = page(100);
  put_row(blank_before, 20, "");
  put_row(blank_after, 0, "");
  EXPECT_EQ(find_row_shift(blank_before.data(), blank_after.data()).lines, 0);
}

// A band moved by one that carries many rows, nearly all of them blanks, must not stop
// the search before a band further away that carries more text.
TEST(RowShift, ManyBlankRowsMovedByOneLoseToMoreTextMovedFurther) {
  // Rows repeat every three: blanks, blanks in another colour, text. Moved down by one,
  // all but the message row match; moved up by two, all but the last two do, and the
  // new first row (text) comes along as well.
  Picture before{}, after{};
  const auto pattern = [](Picture& picture, int row, int index) {
    if (index % 3 == 2)
      put_row(picture, row, "text");
    else
      put_row(picture, row, "", index % 3 == 0 ? 0x07 : 0x70);
  };
  for (int row = 0; row < SCREEN_ROWS; ++row) pattern(before, row, row);
  pattern(after, 0, 2);
  for (int row = 1; row < 24; ++row) pattern(after, row, row - 1);
  put_row(after, 24, "message", 0x70);
  const RowShift shift = find_row_shift(before.data(), after.data());
  EXPECT_EQ(shift.top, 0);
  EXPECT_EQ(shift.lines, 2);
  EXPECT_EQ(shift.bottom, 24);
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

// A change in either byte of a cell counts, at the row's ends as much as inside it.
TEST(ChangedSpan, FindsChangesInEitherByteOfACellAtAnyColumn) {
  struct Change {
    int col;
    int byte;  // 0: the character, 1: the attribute
  };
  struct Case {
    const char* what;
    std::vector<Change> changes;
    int first, last;
  };
  const Case cases[] = {
      {"the first character", {{0, 0}}, 0, 0},
      {"the first attribute", {{0, 1}}, 0, 0},
      {"the last character", {{79, 0}}, 79, 79},
      {"the last attribute", {{79, 1}}, 79, 79},
      {"one attribute inside", {{40, 1}}, 40, 40},
      {"both ends", {{0, 1}, {79, 0}}, 0, 79},
      {"a word", {{10, 0}, {11, 0}, {12, 0}, {13, 1}}, 10, 13},
  };
  const Picture before = page(0);
  for (const Case& c : cases) {
    Picture after = before;
    for (const Change& change : c.changes) after[6 * ROW_BYTES + change.col * 2 + change.byte] ^= 0x40;
    const ColumnSpan span = changed_span(&before[6 * ROW_BYTES], &after[6 * ROW_BYTES]);
    EXPECT_EQ(span.first, c.first) << c.what;
    EXPECT_EQ(span.last, c.last) << c.what;
  }
}

}  // namespace
}  // namespace pc::terminal
