// What a page of document text looks like: display codes, highlights, title bars,
// and where the text ends.
#include <gtest/gtest.h>

#include "screen/keys.h"
#include "support/reader_scenario.h"

namespace {

using testing_support::HIGHLIGHT_ATTR;
using testing_support::ReaderScenario;

// Gives one character for each cell of the row from `first` to `last`, both included: 'H' where
// the attribute is exactly HIGHLIGHT_ATTR, '.' for any other. Columns 0 to 4 thus give five
// characters.
std::string attrs_of(ReaderScenario& s, int row, int first, int last) {
  std::string out;
  for (int c = first; c <= last; ++c) out += s.pc().attr(row, c) == HIGHLIGHT_ATTR ? 'H' : '.';
  return out;
}

TEST(DrawPage, ShowsDisplayCodesAsTheWriterDefinesThem) {
  ReaderScenario s("Doc", [](authoring::Volume& v) {
    v.add("Doc", 'P')
        .line("plain text")
        .line("a\\[b]c")
        .line("see [F1] here")
        .line("[open to the end")
        .line("next line")
        .line("tab\tafter")
        .line("ab\bc")
        .line("\x1E" "ref text\r12 3")
        .line("back\\\\slash")
        .line(".Qstop")
        .line("never shown");
  });
  EXPECT_EQ(s.row(0), "plain text");
  // The backslash makes the "[" plain text, but the "]" still counts as a code and takes a cell of
  // its own: a highlighted blank in column 3.
  EXPECT_EQ(s.row(1), "a[b c");
  EXPECT_EQ(attrs_of(s, 1, 0, 4), "...H.");
  EXPECT_EQ(s.row(2), "see  F1  here");
  // Both brackets become blanks inside the highlight, so it covers columns 4 to 7, two more than
  // "F1" itself.
  EXPECT_EQ(attrs_of(s, 2, 3, 9), ".HHHH..");
  EXPECT_EQ(s.row(3), " open to the end");
  EXPECT_EQ(attrs_of(s, 3, 0, 15), std::string(16, 'H'));
  EXPECT_EQ(attrs_of(s, 4, 0, 8), std::string(9, '.'));  // the next line starts normal
  EXPECT_EQ(s.row(5), "tab\tafter");                      // one cell, no expansion
  // The backspace takes away the "b" before it.
  EXPECT_EQ(s.row(6), "ac");
  // The \x1E shows as a blank, and nothing from the carriage return on is shown.
  EXPECT_EQ(s.row(7), " ref text");
  EXPECT_EQ(s.row(8), "back\\slash");
  EXPECT_EQ(s.row(9), "");  // the end mark and what follows are outside the text
  EXPECT_EQ(s.row(10), "");
}

TEST(DrawPage, TitleLinesAreHighlightedBarsAboveTheText) {
  ReaderScenario s("Doc", [](authoring::Volume& v) {
    v.add("Doc", 'P').line("[Contents]").line("[Part one]").line("first text line");
  });
  EXPECT_EQ(s.row(0), " Contents");
  // "[Contents]" fills ten cells, the last being the blank for "]", which the expected row text
  // leaves out; column 10 is already normal.
  EXPECT_EQ(attrs_of(s, 0, 0, 10), "HHHHHHHHHH.");
  EXPECT_EQ(s.row(1), " Part one");
  EXPECT_EQ(s.row(2), "first text line");
  EXPECT_EQ(attrs_of(s, 2, 0, 4), ".....");
}

TEST(DrawPage, ALeadingBlankDoesNotMakeAnEndMark) {
  ReaderScenario s("Doc", [](authoring::Volume& v) {
    v.add("Doc", 'P').line(" .Q not an end").line("/quit ends it").line("hidden");
  });
  EXPECT_EQ(s.row(0), " .Q not an end");
  // "/quit" in the first column ends the text just as ".Q" does there, and its own line stays
  // hidden too.
  EXPECT_EQ(s.row(1), "");
}

}  // namespace
