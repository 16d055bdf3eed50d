// Paging and scrolling a plain document: title rows that stay put, pages that
// overlap by one line, End, and where "End of document." appears.
#include <gtest/gtest.h>

#include "screen/keys.h"
#include "support/reader_scenario.h"
#include "window/movement.h"
#include "window/paging.h"
#include "window/window_geometry.h"
#include "window/window_state.h"

namespace {

using lumo::KEY_DOWN;
using lumo::KEY_END;
using lumo::KEY_HOME;
using lumo::KEY_PGDN;
using lumo::KEY_PGUP;
using lumo::KEY_SPACE;
using lumo::KEY_TAB;
using lumo::KEY_UP;
using testing_support::add_lines;
using testing_support::HIGHLIGHT_ATTR;
using testing_support::numbered;
using testing_support::ReaderScenario;

// A plain document of `count` lines "Line 1".."Line <count>", after the given titles.
ReaderScenario plain_doc(int count, const std::vector<std::string>& titles = {}) {
  // The titles go in ahead of the numbered lines because only leading title lines can become fixed
  // rows. With a count of 0 the document holds nothing but the titles.
  return ReaderScenario("Doc", [&](authoring::Volume& v) {
    auto& d = v.add("Doc", 'P');
    add_lines(d, titles);
    add_lines(d, numbered("Line ", 1, count));
  });
}

std::vector<std::string> expected_lines(int first, int last) { return numbered("Line ", first, last); }

TEST(TitleRows, StayAtTheTopWhileTheTextScrollsBelowThem) {
  ReaderScenario s = plain_doc(60, {"[First title]", "[Second title]", "[Third title]"});
  const std::vector<std::string> titles = {" First title", " Second title", " Third title"};
  EXPECT_EQ(s.rows(0, 2), titles);
  EXPECT_EQ(s.rows(3, 23), expected_lines(1, 21));
  EXPECT_EQ(s.pc().attr(0, 0), HIGHLIGHT_ATTR);
  // "[First title]" is 13 characters long, so column 12 is the cell of the closing bracket. Both
  // brackets turn into blanks but keep the highlight.
  EXPECT_EQ(s.pc().attr(0, 12), HIGHLIGHT_ATTR);
  EXPECT_EQ(lumo::get_top(), lumo::get_home());

  s.keys({KEY_PGDN});
  EXPECT_EQ(s.rows(0, 2), titles);
  EXPECT_EQ(s.rows(3, 23), expected_lines(21, 41));

  s.keys({KEY_DOWN, KEY_DOWN});
  EXPECT_EQ(s.rows(0, 2), titles);
  EXPECT_EQ(s.rows(3, 23), expected_lines(23, 43));

  s.keys({KEY_PGUP});
  EXPECT_EQ(s.rows(3, 23), expected_lines(3, 23));
  s.keys({KEY_PGUP});  // stops at the home line, which is line 1
  EXPECT_EQ(s.rows(3, 23), expected_lines(1, 21));

  // At the home line none of the backward keys shows anything above it.
  for (std::uint16_t key : {KEY_PGUP, KEY_UP, KEY_TAB}) {
    s.keys({key});
    EXPECT_EQ(s.rows(0, 2), titles);
    EXPECT_EQ(s.rows(3, 23), expected_lines(1, 21)) << "key " << key;
    EXPECT_FALSE(s.shows_end_of_document());
  }

  // The last 21 lines fill the scrolling rows: 60 - 21 + 1 = 40.
  s.keys({KEY_END});
  EXPECT_EQ(s.rows(0, 2), titles);
  EXPECT_EQ(s.rows(3, 23), expected_lines(40, 60));
  s.keys({KEY_HOME});
  EXPECT_EQ(s.rows(0, 2), titles);
  EXPECT_EQ(s.rows(3, 23), expected_lines(1, 21));
}

TEST(TitleRows, ATextOfOnlyTitleLinesHasNoneAndScrollsFromItsFirstLine) {
  ReaderScenario s = plain_doc(0, numbered("[T", 1, 30));
  // With no text after the title lines none of them is pinned, so all 24 rows scroll and one step
  // down brings the 25th line into row 23.
  EXPECT_EQ(lumo::win_view.title_rows, 0);
  EXPECT_EQ(s.row(0), " T1");
  s.keys({KEY_DOWN});
  EXPECT_EQ(s.row(0), " T2");
  EXPECT_EQ(s.row(23), " T25");
}

TEST(TitleRows, AreCappedSoThatTheLastRowStillScrolls) {
  ReaderScenario s = plain_doc(10, numbered("[T", 1, 30));
  // Thirty pinned titles would leave no row for text. The cap of 23 keeps row 23 free, and the
  // 24th title line becomes the home line.
  EXPECT_EQ(lumo::win_view.title_rows, 23);
  EXPECT_EQ(lumo::win_view.win_top, 23);
  EXPECT_EQ(s.row(0), " T1");
  EXPECT_EQ(s.row(22), " T23");
  EXPECT_EQ(s.row(23), " T24");  // the surplus title lines scroll like text

  s.keys({KEY_DOWN});
  EXPECT_EQ(s.row(22), " T23");
  EXPECT_EQ(s.row(23), " T25");

  s.keys({KEY_END});  // a one-row page ends with the last line
  EXPECT_EQ(s.row(22), " T23");
  EXPECT_EQ(s.row(23), "Line 10");
  EXPECT_TRUE(s.shows_end_of_document());

  // Pages of one row cannot overlap: the page keys move by one line.
  s.keys({KEY_PGUP});
  EXPECT_EQ(s.row(23), "Line 9");
  s.keys({KEY_UP});
  EXPECT_EQ(s.row(23), "Line 8");
  s.keys({KEY_PGDN});
  EXPECT_EQ(s.row(23), "Line 9");
  // Home returns to the first line below the pinned rows, T24 and not T1, and PgUp has nowhere
  // further to go from there.
  s.keys({KEY_HOME});
  EXPECT_EQ(s.row(23), " T24");
  s.keys({KEY_PGUP});
  EXPECT_EQ(s.row(23), " T24");
  s.keys({KEY_PGDN});
  EXPECT_EQ(s.row(23), " T25");
}

TEST(TitleRows, CappedRowsComeBackTheSameFromTheHistory) {
  ReaderScenario s("Doc", [](authoring::Volume& v) {
    v.add("Target", 'P').line("target text");
    auto& d = v.add("Doc", 'M').label("A", "Target");
    add_lines(d, numbered("[T", 1, 30));
    d.line("<A> go on");
  });
  // Two steps move the scrolling row from T24 to T26, so the return has to restore a place other
  // than the home line.
  s.keys({KEY_DOWN, KEY_DOWN});
  const auto shown = s.rows(0, 23);
  ASSERT_EQ(s.row(23), " T26");
  // The link stands on the 31st line, below the window, and its letter still follows it. The
  // target has no titles, so F6 has to bring the pinned rows back too.
  s.keys({'A'});
  ASSERT_EQ(s.row(0), "target text");
  s.keys({lumo::KEY_F6});
  EXPECT_EQ(lumo::win_view.title_rows, 23);
  EXPECT_EQ(lumo::win_view.win_top, 23);
  EXPECT_EQ(s.rows(0, 23), shown);
  s.keys({KEY_UP, KEY_UP, KEY_UP});  // the home line is still the 24th title line
  EXPECT_EQ(s.row(22), " T23");
  EXPECT_EQ(s.row(23), " T24");
}

TEST(PageAround, KeepsTheLineOnAOneRowPage) {
  ReaderScenario s = plain_doc(10, numbered("[T", 1, 30));
  // Home is T24 here, so three steps on is T27.
  const lumo::textpos line3 = lumo::next_line(lumo::next_line(lumo::next_line(lumo::get_home())));
  EXPECT_EQ(lumo::page_around(line3), line3);
}

TEST(PageAround, PutsTheLineInRow11OfAFullPage) {
  ReaderScenario s = plain_doc(60);
  lumo::textpos p = lumo::get_home();
  for (int i = 1; i < 30; ++i) p = lumo::next_line(p);  // Line 30
  lumo::textpos start = lumo::page_around(p);
  for (int row = 0; row < 11; ++row) start = lumo::next_line(start);
  EXPECT_EQ(start, p);
}

TEST(PageKeys, PgDnAndPgUpOverlapByOneLine) {
  ReaderScenario s = plain_doc(60);
  EXPECT_EQ(s.rows(0, 23), expected_lines(1, 24));
  // Without titles a page step is 24 - 1 = 23 lines: the tops are 1, 24 and then 47. The last page
  // has just 14 lines, so row 14 stays empty.
  s.keys({KEY_PGDN});
  EXPECT_EQ(s.rows(0, 23), expected_lines(24, 47));
  EXPECT_FALSE(s.shows_end_of_document());
  s.keys({KEY_PGUP});
  EXPECT_EQ(s.rows(0, 23), expected_lines(1, 24));
  s.keys({KEY_PGDN, KEY_PGDN});
  EXPECT_EQ(s.rows(0, 13), expected_lines(47, 60));
  EXPECT_EQ(s.row(14), "");
  EXPECT_TRUE(s.shows_end_of_document());
  s.keys({KEY_PGDN});  // already at the end: nothing moves, the notice comes again
  EXPECT_EQ(s.row(0), "Line 47");
  EXPECT_TRUE(s.shows_end_of_document());
}

TEST(PageKeys, PgUpNearTheHomeLineStartsThePageThere) {
  ReaderScenario s = plain_doc(60);
  s.keys({KEY_DOWN, KEY_DOWN});
  EXPECT_EQ(s.row(0), "Line 3");
  s.keys({KEY_PGUP});
  EXPECT_EQ(s.rows(0, 23), expected_lines(1, 24));
  EXPECT_EQ(s.row(2), "Line 3");
}

TEST(PageKeys, EndOnALongTextPutsTheLastLineInTheLastRow) {
  ReaderScenario s = plain_doc(60);
  s.keys({KEY_END});
  EXPECT_EQ(s.rows(0, 23), expected_lines(37, 60));
  EXPECT_TRUE(s.shows_end_of_document());
}

TEST(PageKeys, EndOnATextOfExactlyOnePageStartsAtTheHomeLine) {
  ReaderScenario s = plain_doc(21, {"[A]", "[B]", "[C]"});
  // Three titles and 21 lines fill the 24 rows exactly, so the page for End begins right at the
  // home line.
  s.keys({KEY_END});
  EXPECT_EQ(s.rows(3, 23), expected_lines(1, 21));
  EXPECT_TRUE(s.shows_end_of_document());
}

TEST(PageKeys, EndOnAShortTextShowsItFromTheHomeLine) {
  ReaderScenario s = plain_doc(5);
  s.keys({KEY_END});
  EXPECT_EQ(s.rows(0, 5), (std::vector<std::string>{"Line 1", "Line 2", "Line 3", "Line 4",
                                                     "Line 5", ""}));
  EXPECT_TRUE(s.shows_end_of_document());
}

TEST(EndOfDocument, AShortTextDoesNotMoveAndSaysSoOnlyGoingForward) {
  ReaderScenario s = plain_doc(5);
  const auto shown = s.rows(0, 23);
  struct Case {
    std::uint16_t key;
    bool notice;
  };
  // The cases share one scenario, so their order matters: PgUp comes right after Space and proves
  // that a backward key also removes the notice left by a forward one.
  for (const Case& k : {Case{KEY_DOWN, true}, Case{KEY_PGDN, true}, Case{KEY_SPACE, true},
                        Case{KEY_PGUP, false}, Case{KEY_UP, false}, Case{KEY_TAB, false}}) {
    s.keys({k.key});
    EXPECT_EQ(s.rows(0, 23), shown) << "key " << k.key;
    EXPECT_EQ(s.shows_end_of_document(), k.notice) << "key " << k.key;
  }
}

TEST(EndOfDocument, ShowsWhenScrollingBringsTheLastLineIntoView) {
  ReaderScenario s = plain_doc(26);
  s.keys({KEY_DOWN});
  EXPECT_EQ(s.row(23), "Line 25");
  EXPECT_FALSE(s.shows_end_of_document());
  s.keys({KEY_DOWN});
  EXPECT_EQ(s.rows(0, 23), expected_lines(3, 26));
  EXPECT_TRUE(s.shows_end_of_document());
  s.keys({KEY_UP});
  EXPECT_EQ(s.rows(0, 23), expected_lines(2, 25));
  EXPECT_FALSE(s.shows_end_of_document());
}

TEST(BackLines, StepsBackNeverAboveTheHomeLine) {
  ReaderScenario s = plain_doc(30, {"[Title]"});
  const lumo::textpos home = lumo::get_home();
  const lumo::textpos line5 = lumo::next_line(lumo::next_line(lumo::next_line(lumo::next_line(home))));
  EXPECT_EQ(lumo::next_line(lumo::back_lines(1, line5)), line5);
  EXPECT_EQ(lumo::next_line(lumo::back_lines(3, line5)), lumo::next_line(lumo::next_line(home)));
  EXPECT_EQ(lumo::next_line(lumo::back_lines(10, line5)), home);
  EXPECT_EQ(lumo::next_line(lumo::back_lines(5, home)), home);
  // From 0 the first step is the last line: n lines back from there is n - 2 above it.
  EXPECT_EQ(lumo::next_line(lumo::back_lines(2, 0)), lumo::prev_line(0));
}

}  // namespace
