// Line mode: the selection bar on choice lines, moved by the arrows, Space and Tab,
// and chosen again after a page is drawn.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "screen/keys.h"
#include "support/reader_scenario.h"
#include "support/temp_dir.h"
#include "window/drawing.h"
#include "window/line_selection.h"
#include "window/window_geometry.h"

namespace {

using lumo::KEY_DOWN;
using lumo::KEY_PGDN;
using lumo::KEY_PGUP;
using lumo::KEY_SPACE;
using lumo::KEY_TAB;
using lumo::KEY_UP;
using testing_support::ReaderScenario;

const std::vector<int> kNone;
constexpr unsigned WATCHDOG_SECONDS = 5;

// A list document whose choice lines are "Chapter NN  : ..." (":" at column 12) at the
// given line numbers, and "text N" everywhere else.
ReaderScenario list_doc(int count, const std::vector<int>& choices) {
  return ReaderScenario("List", [&](authoring::Volume& v) {
    auto& d = v.add("List", 'L');
    for (int n = 1; n <= count; ++n) {
      bool choice = false;
      for (int c : choices) choice = choice || c == n;
      const std::string num = (n < 10 ? "0" : "") + std::to_string(n);
      d.line(choice ? "Chapter " + num + "  : topic " + num : "text " + std::to_string(n));
    }
  });
}

TEST(LineMode, BarCoversColumns2To76AndStepsOverLinesThatAreNoChoice) {
  ReaderScenario s("List", [](authoring::Volume& v) {
    v.add("Target", 'P').line("target text");
    v.add("List", 'L')
        .line("Choose a chapter")
        .line("Chapter 01  : first")
        .line("plain words")
        .line("abc")            // short: the byte 12 after its start is in the next line,
        .line("12345678:xyz")   // where it is this ":", but it does not make a choice line
        .reference("Go", "Target")
        .line("Chapter 03  : " + std::string(80, '='))
        .line("last words");
  });
  EXPECT_EQ(s.selected_rows(), std::vector<int>{1});
  EXPECT_EQ(s.select_runs(1), "2-76");
  EXPECT_EQ(s.row(5), " Go");  // the reference line shows only its text, one column in

  s.keys({KEY_DOWN});
  EXPECT_EQ(s.selected_rows(), std::vector<int>{5});
  EXPECT_EQ(s.select_runs(5), "2-76");
  s.keys({KEY_DOWN});
  EXPECT_EQ(s.selected_rows(), std::vector<int>{6});
  EXPECT_EQ(s.select_runs(6), "2-76");
  s.keys({KEY_DOWN});  // no choice below and the whole text shown: the bar stays
  EXPECT_EQ(s.selected_rows(), std::vector<int>{6});
  EXPECT_TRUE(s.shows_end_of_document());
  s.keys({KEY_UP, KEY_UP});
  EXPECT_EQ(s.selected_rows(), std::vector<int>{1});
  s.keys({KEY_UP});  // at the home line nothing scrolls and the bar stays
  EXPECT_EQ(s.selected_rows(), std::vector<int>{1});
  EXPECT_EQ(s.row(0), "Choose a chapter");
}

TEST(LineMode, ArrowsScrollWhenNoChoiceLineIsOnTheScreenInThatDirection) {
  ReaderScenario s = list_doc(40, {1, 2, 27});
  EXPECT_EQ(s.selected_rows(), std::vector<int>{0});
  EXPECT_EQ(lumo::next_choice(0), lumo::get_top());  // the top line counts from 0
  EXPECT_EQ(lumo::next_choice(lumo::get_bottom()), 0);
  s.keys({KEY_DOWN});
  EXPECT_EQ(s.selected_rows(), std::vector<int>{1});
  s.keys({KEY_DOWN});  // scrolls; the bar stays on its line, now in row 0
  EXPECT_EQ(s.row(0), "Chapter 02  : topic 02");
  EXPECT_EQ(s.selected_rows(), std::vector<int>{0});
  s.keys({KEY_DOWN});  // scrolls again; the selected line leaves the screen
  EXPECT_EQ(s.row(0), "text 3");
  EXPECT_EQ(s.selected_rows(), kNone);
  EXPECT_EQ(lumo::get_sel_pos(), 0);
  s.keys({KEY_DOWN});  // no selection: scroll, then the last choice line on the screen
  EXPECT_EQ(s.row(23), "Chapter 27  : topic 27");
  EXPECT_EQ(s.selected_rows(), std::vector<int>{23});

  s.keys({KEY_UP});  // nothing above on the screen: scrolls back and line 27 drops off
  EXPECT_EQ(s.row(0), "text 3");
  EXPECT_EQ(s.selected_rows(), kNone);
  s.keys({KEY_UP});  // no selection: scroll back, then the first choice line
  EXPECT_EQ(s.row(0), "Chapter 02  : topic 02");
  EXPECT_EQ(s.selected_rows(), std::vector<int>{0});
}

TEST(LineMode, SpaceKeepsALowerBarOnItsLineAndMovesOneFromTheTopLine) {
  ReaderScenario s = list_doc(40, {1, 3});
  EXPECT_EQ(s.selected_rows(), std::vector<int>{0});
  s.keys({KEY_SPACE});  // the bar was on the top line: it goes to the first choice line
  EXPECT_EQ(s.row(0), "text 2");
  EXPECT_EQ(s.selected_rows(), std::vector<int>{1});
  EXPECT_EQ(s.select_runs(1), "2-76");
  s.keys({KEY_SPACE});  // lower down: it travels up with its line
  EXPECT_EQ(s.row(0), "Chapter 03  : topic 03");
  EXPECT_EQ(s.selected_rows(), std::vector<int>{0});
  s.keys({KEY_TAB});  // and down again with Tab
  EXPECT_EQ(s.row(0), "text 2");
  EXPECT_EQ(s.selected_rows(), std::vector<int>{1});
}

TEST(LineMode, TabTakesTheBarOffTheBottomLineBeforeItScrollsAway) {
  ReaderScenario s = list_doc(40, {1, 26});
  s.keys({KEY_DOWN, KEY_DOWN});  // line 1 scrolls away, then line 26 comes in at the bottom
  EXPECT_EQ(s.row(23), "Chapter 26  : topic 26");
  EXPECT_EQ(s.selected_rows(), std::vector<int>{23});
  s.keys({KEY_TAB});
  EXPECT_EQ(s.row(0), "text 2");
  EXPECT_EQ(s.selected_rows(), kNone);
  s.keys({KEY_TAB});
  EXPECT_EQ(s.row(0), "Chapter 01  : topic 01");
  EXPECT_EQ(s.selected_rows(), std::vector<int>{0});
}

TEST(LineMode, SpaceAtTheEndKeepsTheViewAndSelectsTheFirstChoiceLine) {
  ReaderScenario s = list_doc(30, {1, 24, 26});
  s.keys({KEY_PGDN});  // lines 24-30: the old last line, a choice line, is on top
  EXPECT_EQ(s.selected_rows(), std::vector<int>{0});
  s.keys({KEY_SPACE});
  EXPECT_EQ(s.row(0), "Chapter 24  : topic 24");
  EXPECT_TRUE(s.shows_end_of_document());
  EXPECT_EQ(s.selected_rows(), std::vector<int>{0});
  s.keys({KEY_DOWN, KEY_SPACE});  // a bar lower down stays where it is
  EXPECT_EQ(s.row(0), "Chapter 24  : topic 24");
  EXPECT_EQ(s.selected_rows(), std::vector<int>{2});
}

TEST(LineMode, PgDnSelectsTheFirstChoiceLineAndPgUpTheLast) {
  ReaderScenario s = list_doc(60, {5, 10, 30, 35, 50});
  EXPECT_EQ(s.selected_rows(), std::vector<int>{4});
  s.keys({KEY_PGDN});  // lines 24-47
  EXPECT_EQ(s.selected_rows(), std::vector<int>{6});
  s.keys({KEY_PGUP});  // lines 1-24
  EXPECT_EQ(s.selected_rows(), std::vector<int>{9});
  s.keys({lumo::KEY_END});  // lines 37-60: the last choice line
  EXPECT_EQ(s.selected_rows(), std::vector<int>{13});
}

TEST(LineMode, ABarIndexFileChoosesLinesWithABarBeforeTheirEnd) {
  const std::string menu =
      "|index header\n"
      "First entry|a.txt\n"
      "no bar here\n"
      "second\r|after the CR\n"
      "Third|c.txt\n"
      "Chapter 01  : a colon line without a bar\n";
  // F2 (key code 316) opens the file through a key definition.
  ReaderScenario s("Start", [](authoring::Volume& v) { v.add("Start", 'P').line("start"); },
                   {{"menu.txt", menu}}, {{316, "@menu.txt"}});
  s.keys({lumo::KEY_F2});
  EXPECT_EQ(s.row(0), "First entry");
  EXPECT_EQ(s.row(2), "second");
  EXPECT_EQ(s.row(3), "Third");
  EXPECT_EQ(s.selected_rows(), std::vector<int>{0});
  s.keys({KEY_DOWN});
  EXPECT_EQ(s.selected_rows(), std::vector<int>{3});
  s.keys({KEY_DOWN});
  EXPECT_EQ(s.selected_rows(), std::vector<int>{3});
}

// A bar index file over 4 KB, read two pages down with a line selected, then rewritten
// while another document is read as 400 lines of 22 "x" with no bar: the reading state
// F6 gives back names a top and a bottom line that are no line starts of the new
// file. Every key must then end, whatever the bytes are; each runs in a child process
// under a watchdog alarm, so that a move that never ends fails the case (SIGALRM)
// instead of hanging the test run.
struct ChangedFileCase {
  const char* name;
  std::uint16_t key;
};
void PrintTo(const ChangedFileCase& c, std::ostream* os) { *os << c.name; }

class ChangedBarIndexFile : public ::testing::TestWithParam<ChangedFileCase> {};

TEST_P(ChangedBarIndexFile, EveryMoveEnds) {
  std::string menu = "|index header\n";
  for (int n = 0; n < 300; ++n) menu += "Entry " + std::to_string(n) + "|entry.txt\n";
  std::string other;
  for (int n = 0; n < 200; ++n) other += "other " + std::to_string(n) + std::string(300, '.') + "\n";
  ReaderScenario s("Start", [](authoring::Volume& v) { v.add("Start", 'P').line("start"); },
                   {{"menu.txt", menu}, {"other.txt", other}},
                   {{316, "@menu.txt"}, {317, "@other.txt"}});
  s.keys({lumo::KEY_F2, KEY_PGDN, KEY_PGDN, KEY_DOWN});
  ASSERT_EQ(s.selected_rows(), std::vector<int>{1});
  s.keys({lumo::KEY_F3, KEY_PGDN, KEY_PGDN, KEY_PGDN});
  std::string rewritten;
  for (int n = 0; n < 400; ++n) rewritten += std::string(22, 'x') + "\n";
  testing_support::write_file("menu.txt", rewritten);
  s.keys({lumo::KEY_F6});
  const std::uint16_t key = GetParam().key;
  EXPECT_EXIT(
      {
        alarm(WATCHDOG_SECONDS);
        // Far enough to pass either end of the text.
        for (int n = 0; n < 60; ++n) s.keys({key});
        // The window still shows the new text.
        const std::string top = s.row(0);
        std::_Exit(!top.empty() && top.find_first_not_of('x') == std::string::npos ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

const ChangedFileCase changed_file_cases[] = {
    {"Up", KEY_UP},     {"Down", KEY_DOWN}, {"Tab", KEY_TAB},
    {"Space", KEY_SPACE}, {"PgUp", KEY_PGUP}, {"PgDn", KEY_PGDN},
    {"Home", lumo::KEY_HOME}, {"End", lumo::KEY_END},
};
INSTANTIATE_TEST_SUITE_P(Keys, ChangedBarIndexFile, ::testing::ValuesIn(changed_file_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
