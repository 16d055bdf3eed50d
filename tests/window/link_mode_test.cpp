// Link mode: which link is selected, how far its highlight reaches, and how the
// arrows, Space, Tab and the page keys move the selection in link-table order.
#include <gtest/gtest.h>

#include "screen/keys.h"
#include "support/fatal_expectation.h"
#include "support/reader_fixture.h"
#include "support/reader_scenario.h"
#include "window/drawing.h"
#include "window/link_highlight.h"
#include "window/movement.h"
#include "window/window_geometry.h"
#include "window/window_state.h"

namespace {

using lumo::KEY_DOWN;
using lumo::KEY_END;
using lumo::KEY_PGDN;
using lumo::KEY_PGUP;
using lumo::KEY_SPACE;
using lumo::KEY_TAB;
using lumo::KEY_UP;
using testing_support::add_lines;
using testing_support::numbered;
using testing_support::ReaderScenario;

const std::vector<int> kNone;

// A link-mode document: labels in table order, then its lines; every label leads to
// the document "Target".
ReaderScenario link_doc(const std::vector<std::string>& labels,
                        const std::vector<std::string>& lines) {
  return ReaderScenario("Links", [&](authoring::Volume& v) {
    v.add("Target", 'P').line("target text");
    auto& d = v.add("Links", 'M');
    for (const auto& l : labels) d.label(l, "Target");
    add_lines(d, lines);
  });
}

// "text 1".."text <count>" with some lines replaced: {line number, text}.
std::vector<std::string> text_with(int count, const std::vector<std::pair<int, std::string>>& at) {
  auto lines = numbered("text ", 1, count);
  for (const auto& [n, t] : at) lines[n - 1] = t;
  return lines;
}

TEST(LinkMode, ExtentsOfTheWorkedExamplesArePaintedInTableOrder) {
  ReaderScenario s = link_doc(
      {"A", "B", "C", "D", "F", "H", "I", "J", "K"},
      {"  <A> First topic  next", "<B> First topic", "<C>", "<D><E> two marks", "<F> <G> two marks",
       "<H> Note:  see below  end", "<I> Intro <J> Next", "<K> X  more"});
  struct Step {
    int row;
    const char* runs;
  };
  const Step steps[] = {{0, "0-18"}, {1, "0-16"}, {2, "0-5"},  {3, "0-2"}, {4, "0-3"},
                        {5, "0-21"}, {6, "0-9"},  {6, "9-19"}, {7, "0-12"},
                        {0, "0-18"}};  // the whole text is shown: Down wraps round
  bool first = true;
  for (const Step& step : steps) {
    if (!first) s.keys({KEY_DOWN});
    first = false;
    EXPECT_EQ(s.selected_rows(), std::vector<int>{step.row}) << "at " << step.runs;
    EXPECT_EQ(s.select_runs(step.row), step.runs) << "row " << step.row;
  }
  // Only attributes change: the characters under the highlight stay.
  EXPECT_EQ(s.row(0), "  <A> First topic  next");
}

TEST(LinkMode, StepsInTableOrderAndWrapsOnlyWhenTheWholeTextIsShown) {
  ReaderScenario s =
      link_doc({"X", "Y", "Z"}, {"Intro", "<Z> Zed topic", "middle", "<Y> Why topic"});
  EXPECT_EQ(s.selected_rows(), std::vector<int>{3});  // X has no mark: Y comes first
  s.keys({KEY_DOWN});
  EXPECT_EQ(s.selected_rows(), std::vector<int>{1});
  s.keys({KEY_DOWN});  // past the end of the table: round to X (no mark), then Y
  EXPECT_EQ(s.selected_rows(), std::vector<int>{3});
  s.keys({KEY_UP});  // before X: round to Z from the end
  EXPECT_EQ(s.selected_rows(), std::vector<int>{1});
}

TEST(LinkMode, AtTheEndOfTheTableWithMoreTextTheArrowsScroll) {
  ReaderScenario s =
      link_doc({"X", "Y", "Z"},
               text_with(40, {{2, "<Z> Zed topic"}, {4, "<Y> Why topic"}, {30, "<X> Ex topic"}}));
  EXPECT_EQ(s.selected_rows(), std::vector<int>{3});
  s.keys({KEY_DOWN});
  EXPECT_EQ(s.selected_rows(), std::vector<int>{1});
  s.keys({KEY_DOWN});  // no link after Z on the screen: one line on, Z stays selected
  EXPECT_EQ(s.row(0), "<Z> Zed topic");
  EXPECT_EQ(s.selected_rows(), std::vector<int>{0});
  EXPECT_EQ(lumo::get_sel_pos(), lumo::get_top());
}

TEST(LinkMode, ASingleLinkOnAWholeTextStaysSelected) {
  ReaderScenario s = link_doc({"A"}, {"one", "<A> the only link", "three"});
  for (std::uint16_t key : {KEY_DOWN, KEY_UP, KEY_DOWN}) {
    s.keys({key});
    EXPECT_EQ(s.selected_rows(), std::vector<int>{1});
    EXPECT_EQ(s.select_runs(1), "0-18");
  }
}

TEST(LinkMode, TheUpperOfTwoEqualMarksIsFoundUntilItScrollsAway) {
  ReaderScenario s = link_doc({"A"}, text_with(40, {{1, "<A> upper"}, {4, "<A> lower"}}));
  EXPECT_EQ(s.selected_rows(), std::vector<int>{0});
  s.keys({KEY_SPACE});  // the upper mark leaves the screen: the lower one is found now
  EXPECT_EQ(s.row(2), "<A> lower");
  EXPECT_EQ(s.selected_rows(), std::vector<int>{2});
}

TEST(LinkMode, WithoutASelectionOnlyMarksOnTheNewEdgeRowsAreTakenUp) {
  ReaderScenario s = link_doc(
      {"A", "B"},
      text_with(40, {{1, "<A> one"}, {2, "<B> two"}, {10, "<A> again"}, {29, "<B> later"}}));
  s.keys({KEY_DOWN});  // A to B
  EXPECT_EQ(s.selected_rows(), std::vector<int>{1});
  s.keys({KEY_DOWN});  // nothing after B on the screen: scroll, B stays
  EXPECT_EQ(s.selected_rows(), std::vector<int>{0});
  // B scrolls away: the press moves one line only and drops the selection.
  s.keys({KEY_DOWN});
  EXPECT_EQ(s.row(0), "text 3");
  EXPECT_EQ(s.selected_rows(), kNone);
  EXPECT_EQ(lumo::get_sel_pos(), 0);
  // Without a selection no mark stands on the top or bottom row after the scroll,
  // so nothing is taken up, although "<A> again" is on the screen.
  s.keys({KEY_DOWN});
  EXPECT_EQ(s.row(0), "text 4");
  EXPECT_EQ(s.selected_rows(), kNone);
  s.keys({KEY_SPACE});
  EXPECT_EQ(s.selected_rows(), kNone);
  s.keys({KEY_SPACE});  // "<B> later" comes in at the bottom: the first link in table
  EXPECT_EQ(s.row(23), "<B> later");  // order on the screen is selected, which is A
  EXPECT_EQ(s.selected_rows(), std::vector<int>{4});
  EXPECT_EQ(s.row(4), "<A> again");
}

TEST(LinkMode, TabWithoutASelectionTakesUpAMarkOnTheNewTopRow) {
  ReaderScenario s = link_doc({"A", "B"}, text_with(40, {{1, "<A> top"}, {3, "<B> near"}}));
  s.keys({KEY_PGDN});  // lines 24-40 hold no mark: nothing is painted
  EXPECT_EQ(s.selected_rows(), kNone);
  s.keys({KEY_PGUP});  // the old selection, still recorded, is on the screen again
  EXPECT_EQ(s.selected_rows(), std::vector<int>{0});
  s.keys({KEY_SPACE});  // A leaves the top: the first link in table order left is B
  EXPECT_EQ(s.selected_rows(), std::vector<int>{1});
  s.keys({KEY_SPACE, KEY_SPACE});  // B leaves the top: no link is left
  EXPECT_EQ(s.selected_rows(), kNone);
  EXPECT_EQ(lumo::get_sel_pos(), 0);
  s.keys({KEY_TAB});  // "<B> near" comes back on top: the last link in table order
  EXPECT_EQ(s.row(0), "<B> near");
  EXPECT_EQ(s.selected_rows(), std::vector<int>{0});
}

TEST(LinkMode, PageKeysPaintASelectionThatIsStillOnTheScreenAgain) {
  ReaderScenario s = link_doc(
      {"A", "B", "C"}, text_with(40, {{10, "<C> ten"}, {24, "<B> boundary"}, {30, "<A> thirty"}}));
  EXPECT_EQ(s.selected_rows(), std::vector<int>{23});  // B: A is not on the first page
  s.keys({KEY_PGDN});  // B is the new top line; A, first in the table, is not taken
  EXPECT_EQ(s.selected_rows(), std::vector<int>{0});
  s.keys({KEY_PGUP});  // B is the new bottom line; C, last in the table, is not taken
  EXPECT_EQ(s.selected_rows(), std::vector<int>{23});
}

TEST(LinkMode, PageKeysChooseByTableOrderWhenTheSelectionHasGone) {
  ReaderScenario s = link_doc(
      {"A", "B", "C", "D"},
      text_with(60,
                {{5, "<B> five"}, {10, "<A> ten"}, {30, "<D> thirty"}, {35, "<C> thirty-five"}}));
  EXPECT_EQ(s.selected_rows(), std::vector<int>{9});  // A, though B stands higher
  s.keys({KEY_PGDN});
  EXPECT_EQ(s.selected_rows(), std::vector<int>{11});  // C, though D stands higher
  s.keys({KEY_PGUP});
  EXPECT_EQ(s.selected_rows(), std::vector<int>{4});  // the last in the table: B
  const lumo::textpos b_line = lumo::get_sel_pos();
  s.keys({KEY_END});  // lines 37-60 hold no mark: the selection is kept, off the screen
  EXPECT_EQ(s.selected_rows(), kNone);
  EXPECT_EQ(lumo::get_sel_pos(), b_line);
  EXPECT_EQ(lumo::on_screen(b_line), 0);
}

TEST(LinkMode, MarksInTheTitleRowsAreNeverFound) {
  ReaderScenario s = link_doc({"A", "B"}, {"[Title <A> and <B>]", "body text", "<B> below"});
  EXPECT_EQ(lumo::win_view.title_rows, 1);
  // B, second in the table, is taken: A's only mark stands in the title row.
  EXPECT_EQ(lumo::get_sel_pos(), lumo::get_bottom());
  EXPECT_EQ(s.selected_rows(), std::vector<int>{2});
  EXPECT_EQ(s.select_runs(2), "0-10");
  int col = 0;
  EXPECT_EQ(lumo::find_link("A", &col), 0);
  EXPECT_EQ(col, -1);
}

TEST(LinkMode, AnEmptyMarkStandsForAKeyLink) {
  ReaderScenario s("Links", [](authoring::Volume& v) {
    v.add("Target", 'P').line("target text");
    v.add("Links", 'M').key(0x13D, "Target").line("first").line("<> press F3");
  });
  EXPECT_EQ(s.selected_rows(), std::vector<int>{1});
  EXPECT_EQ(s.select_runs(1), "0-12");
}

TEST(LinkMode, ALinkDocumentWithoutATableNeverSelects) {
  ReaderScenario s = link_doc({}, text_with(40, {{1, "<A> no entry"}}));
  EXPECT_EQ(s.selected_rows(), kNone);
  s.keys({KEY_DOWN});
  EXPECT_EQ(s.row(0), "text 2");
  EXPECT_EQ(s.selected_rows(), kNone);
}

TEST(LinkMode, SelectingByNameIgnoresCaseAndMovesThePaint) {
  ReaderScenario s = link_doc({"A", "B2"}, {"<A> one", "<b2> two", "<Q> none"});
  EXPECT_EQ(s.selected_rows(), std::vector<int>{0});
  lumo::select_link_by_name("B2");
  EXPECT_EQ(s.selected_rows(), std::vector<int>{1});
  EXPECT_EQ(lumo::get_sel_col(), 1);
  lumo::select_link_by_name("Z");  // no such mark on the screen: nothing changes
  EXPECT_EQ(s.selected_rows(), std::vector<int>{1});
}

TEST(LinkMode, UnhighlightingALineOffTheScreenPaintsNothingButClearsTheSelection) {
  ReaderScenario s = link_doc({"A"}, text_with(40, {{1, "<A> top"}}));
  const lumo::textpos line = lumo::get_sel_pos();
  lumo::scroll_fwd();
  const std::string before = s.pc().screen_text();
  lumo::unhighlight_link(line);
  EXPECT_EQ(lumo::get_sel_pos(), 0);
  EXPECT_EQ(lumo::hl_first, -1);
  EXPECT_EQ(lumo::hl_last, -1);
  EXPECT_EQ(lumo::get_sel_col(), 1);  // the column is left as it was
  EXPECT_EQ(s.pc().screen_text(), before);
}

TEST(LinkStepFatal, ANegativeColumnEndsTheProgram) {
  ReaderScenario s = link_doc({"A", "B"}, {"<A> one", "<B> two"});
  lumo::set_sel_col(-1);
  const lumo::textpos line = lumo::get_sel_pos();
  EXPECT_TRUE(testing_support::ends_in_fatal_error(
      [] { testing_support::run_keys({KEY_DOWN, 'x'}); },
      "bad scol -1 lp " + std::to_string(line) + "."));
}

TEST(LinkStepFatal, ASelectedMarkWithoutAnEntryEndsTheProgram) {
  ReaderScenario s = link_doc({"A", "B"}, {"<A> one", "<Q> two"});
  lumo::set_sel_pos(lumo::next_line(lumo::get_top()));
  lumo::set_sel_col(1);
  EXPECT_TRUE(testing_support::ends_in_fatal_error(
      [] { testing_support::run_keys({KEY_DOWN, 'x'}); },
      "can't find link <Q>."));
}

}  // namespace
