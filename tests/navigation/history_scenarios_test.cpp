// Going back through the history with F6, as a reader sees it: which document comes
// back, with which view and selection, and the "PgDn for more..." notice on arrival.
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "nav_fixture.h"
#include "screen/keys.h"
#include "window/window_state.h"

namespace {

using testing_support::message_text;
using nav_test::shown_title;
using nav_test::titled;
using testing_support::window_picture;
using testing_support::run_keys;

// The number and the file name must match those given to `library.volume("docs.vol", 1)` in the
// tests below: one call writes the volume, the other tells the reader where to find it.
const testing_support::ConfigVolumes kDocsVolume{{1, "docs.vol"}};

TEST(History, F6GoesBackOneDocumentAtATime) {
  testing_support::TempDir dir;
  authoring::Library library;
  authoring::Volume& v = library.volume("docs.vol", 1);
  titled(v, "D1", 'M', "One").label("A", "D2").line("<A> onward");
  titled(v, "D2", 'M', "Two").label("A", "D3").line("<A> onward");
  titled(v, "D3", 'M', "Three").line("the end");
  pc::ScriptedBackend& pc = testing_support::start_library(library, "D1", kDocsVolume);

  // Each 'A' follows the link labelled A of the document on screen, so two presses walk D1, D2, D3
  // and leave two documents to go back to.
  run_keys({'A', 'A'});
  ASSERT_EQ(shown_title(pc), " Three");
  // One F6 per row. The last row repeats " One": with no document left to go back to, F6 changes
  // the message but leaves the document on screen.
  const struct {
    const char* title;
    const char* message;
  } steps[] = {{" Two", "Previous document."},
               {" One", "Previous document."},
               {" One", "No previous document."}};
  for (const auto& step : steps) {
    run_keys({lumo::KEY_F6});
    EXPECT_EQ(shown_title(pc), step.title);
    EXPECT_EQ(message_text(pc), step.message);
  }
}

// 'A' leaves D1 for D2, then 'S' twice follows a link from D2 to itself. Had those two been
// recorded, the first F6 would show " Two" again instead of " One".
TEST(History, ALinkToTheSameDocumentRecordsNothing) {
  testing_support::TempDir dir;
  authoring::Library library;
  authoring::Volume& v = library.volume("docs.vol", 1);
  titled(v, "D1", 'M', "One").label("A", "D2").line("<A> onward");
  titled(v, "D2", 'M', "Two").label("S", "D2").line("<S> here again");
  pc::ScriptedBackend& pc = testing_support::start_library(library, "D1", kDocsVolume);

  run_keys({'A', 'S', 'S'});
  ASSERT_EQ(shown_title(pc), " Two");
  run_keys({lumo::KEY_F6});
  EXPECT_EQ(shown_title(pc), " One");
  run_keys({lumo::KEY_F6});
  EXPECT_EQ(message_text(pc), "No previous document.");
}

// The keys leave A, B and A and end on B, so F6 brings back A, B, A. A document counts once for
// each time it was left, and going back is not itself recorded, or the fourth F6 would still find
// something.
TEST(History, GoingBackAndForthRecordsEveryDocumentLeft) {
  testing_support::TempDir dir;
  authoring::Library library;
  authoring::Volume& v = library.volume("docs.vol", 1);
  titled(v, "A", 'M', "Doc A").label("B", "B").line("<B> to B");
  titled(v, "B", 'M', "Doc B").label("A", "A").line("<A> to A");
  pc::ScriptedBackend& pc = testing_support::start_library(library, "A", kDocsVolume);

  run_keys({'B', 'A', 'B'});
  for (const char* title : {" Doc A", " Doc B", " Doc A"}) {
    run_keys({lumo::KEY_F6});
    EXPECT_EQ(shown_title(pc), title);
  }
  run_keys({lumo::KEY_F6});
  EXPECT_EQ(message_text(pc), "No previous document.");
}

// The 25 moves leave N0 to N24, but the history keeps the newest twenty, N5 to N24. Twenty F6
// presses therefore end on number 5, and N0 to N4 can no longer be reached.
TEST(History, AfterTwentyFiveMovesF6GoesBackTwentyTimes) {
  testing_support::TempDir dir;
  authoring::Library library;
  authoring::Volume& v = library.volume("docs.vol", 1);
  for (int k = 0; k <= 25; ++k) {
    authoring::Document& doc = titled(v, "N" + std::to_string(k), 'M', "Number " + std::to_string(k));
    // N25 gets no link because there is no N26 for it to lead to.
    if (k < 25) doc.label("A", "N" + std::to_string(k + 1)).line("<A> next");
  }
  pc::ScriptedBackend& pc = testing_support::start_library(library, "N0", kDocsVolume);

  // The parentheses matter: they ask for 25 copies of 'A', where braces would make a list of the
  // two values 25 and 'A'.
  run_keys(std::vector<std::uint16_t>(25, 'A'));
  ASSERT_EQ(shown_title(pc), " Number 25");
  for (int back = 1; back <= 20; ++back) {
    run_keys({lumo::KEY_F6});
    ASSERT_EQ(message_text(pc), "Previous document.") << "F6 number " << back;
  }
  EXPECT_EQ(shown_title(pc), " Number 5");
  run_keys({lumo::KEY_F6});
  EXPECT_EQ(message_text(pc), "No previous document.");
  EXPECT_EQ(shown_title(pc), " Number 5");
}

// A long menu whose links A to E stand on text lines 3, 11, 19, 27 and 35 below its
// title lines and lead to the document "T"; or a long list whose reference lines lead
// there.
void add_menu_text(authoring::Document& menu) {
  const std::string labels = "ABCDE";
  for (int line = 0; line < 40; ++line) {
    if (line % 8 == 3) {
      const std::string label(1, labels[line / 8]);
      menu.label(label, "T").line("  <" + label + "> topic " + label + "  on line " + std::to_string(line));
    } else {
      menu.line("menu text line " + std::to_string(line));
    }
  }
}

void add_long_menu(authoring::Volume& v) { add_menu_text(titled(v, "Menu", 'M', "Long menu")); }

// Three title rows stay fixed above the scrolled text and must come back with it.
void add_menu_with_three_titles(authoring::Volume& v) {
  // The two extra titles are added before the menu text because lines are kept in the order they
  // are added, and titles have to come first.
  add_menu_text(titled(v, "Menu", 'M', "Long menu").line("[Second title]").line("[Third title]"));
}

void add_long_list(authoring::Volume& v) {
  authoring::Document& list = titled(v, "Menu", 'L', "Long list");
  for (int line = 0; line < 40; ++line) {
    if (line % 3 == 0) {
      list.reference("choice on line " + std::to_string(line), "T");
    } else {
      list.line("list text line " + std::to_string(line));
    }
  }
}

struct SelectionCase {
  const char* mode;
  // Has to add a document named "Menu" whose links lead to "T", since `start_with_selection`
  // starts on the one and the tests expect to arrive at the other.
  void (*add_menu)(authoring::Volume&);
  std::vector<std::uint16_t> moves;
};

// GoogleTest finds this by argument lookup and prints the mode in failure messages; without it a
// case would be shown as raw bytes.
void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.mode; }

class GoingBack : public testing::TestWithParam<SelectionCase> {};

// The case's menu and the target "T" written, the reader started on the menu and the
// case's moves made.
pc::ScriptedBackend& start_with_selection(const SelectionCase& c) {
  // The library lives only as long as this function, so the tests go on with the returned backend
  // alone. Callers create their `TempDir` first, because the volume is written here.
  authoring::Library library;
  authoring::Volume& v = library.volume("docs.vol", 1);
  c.add_menu(v);
  titled(v, "T", 'P', "Target").line("target text");
  pc::ScriptedBackend& pc = testing_support::start_library(library, "Menu", kDocsVolume);
  run_keys(c.moves);
  return pc;
}

TEST_P(GoingBack, RestoresTheViewAndTheSelection) {
  testing_support::TempDir dir;
  pc::ScriptedBackend& pc = start_with_selection(GetParam());

  const std::string left = window_picture(pc);
  // Enter needs a selection to follow, so a case whose moves leave none, or paint several, stops
  // here rather than failing later for a less obvious reason.
  ASSERT_EQ(testing_support::selected_rows(pc).size(), 1u) << "one selection is painted:\n" << left;
  run_keys({lumo::KEY_ENTER});
  ASSERT_EQ(shown_title(pc), " Target");
  run_keys({lumo::KEY_F6});
  EXPECT_EQ(window_picture(pc), left);
  EXPECT_EQ(message_text(pc), "Previous document.");
}

// The reading state holds the window's view whole: what F6 gives back is the view as it
// was left, geometry, lines and selection alike, not only the same picture.
TEST_P(GoingBack, GivesTheWindowItsViewBackAsItWasLeft) {
  testing_support::TempDir dir;
  start_with_selection(GetParam());
  // A copy, not a reference: the keys below change `win_view`, and a reference would compare the
  // view with itself.
  const lumo::window_view left = lumo::win_view;
  // If nothing were selected, zero would equal zero after F6 and the comparison of the selection
  // would prove nothing.
  ASSERT_NE(left.sel_pos, 0);
  run_keys({lumo::KEY_ENTER, lumo::KEY_F6});
  const lumo::window_view back = lumo::win_view;
  // Widening the values to `long` lets one table hold fields of different types, and the name
  // beside them tells which field a failure is about. A field added to the view is compared only
  // once it has a row here.
  const struct {
    const char* field;
    long left, back;
  } fields[] = {{"win_top", left.win_top, back.win_top},
                {"win_used", left.win_used, back.win_used},
                {"title_rows", left.title_rows, back.title_rows},
                {"cur_row", left.cur_row, back.cur_row},
                {"cur_col", left.cur_col, back.cur_col},
                {"top_pos", left.top_pos, back.top_pos},
                {"bottom_pos", left.bottom_pos, back.bottom_pos},
                {"home_pos", left.home_pos, back.home_pos},
                {"sel_pos", left.sel_pos, back.sel_pos},
                {"sel_col", left.sel_col, back.sel_col}};
  for (const auto& f : fields) EXPECT_EQ(f.back, f.left) << f.field;
}

// Each case pages down before moving the selection, so the view to restore is not simply the one a
// newly opened document has. The mode also serves as the test's name, so it must be unique and
// hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Modes, GoingBack,
    testing::Values(SelectionCase{"LinkMode", add_long_menu, {lumo::KEY_PGDN, lumo::KEY_DOWN}},
                    SelectionCase{"ThreeTitleRows", add_menu_with_three_titles,
                                  {lumo::KEY_PGDN, lumo::KEY_DOWN}},
                    SelectionCase{"LineMode", add_long_list,
                                  {lumo::KEY_PGDN, lumo::KEY_DOWN, lumo::KEY_DOWN}}),
    [](const testing::TestParamInfo<SelectionCase>& info) { return std::string(info.param.mode); });

void numbered_lines(authoring::Document& doc, int count) {
  for (int k = 0; k < count; ++k) doc.line("text line " + std::to_string(k));
}

// The title takes one row of the 24; `lines` more lines follow it.
struct ArrivalCase {
  char kind;
  // Text lines without the title: 23 of them make 24 rows and just fit, 24 make 25 and do not.
  int lines;
  bool notice;
};

void PrintTo(const ArrivalCase& c, std::ostream* os) {
  *os << "kind " << c.kind << ", " << c.lines << " lines";
}

class PgDnForMore : public testing::TestWithParam<ArrivalCase> {};

TEST_P(PgDnForMore, OnlyForPlainAndLinkDocumentsLongerThanTheWindow) {
  const ArrivalCase& c = GetParam();
  testing_support::TempDir dir;
  authoring::Library library;
  numbered_lines(titled(library.volume("docs.vol", 1), "Doc", c.kind, "Doc"), c.lines);
  pc::ScriptedBackend& pc = testing_support::start_library(library, "Doc", kDocsVolume);
  // A case without the notice expects an empty message, so a different text on arrival fails as
  // well.
  EXPECT_EQ(message_text(pc), c.notice ? "PgDn for more..." : "");
}

// The 'P' cases with 23 and 24 lines stand on either side of the limit. The 'I' and 'L' cases are
// as long as the 40-line ones that get the notice, so there the kind alone decides.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PgDnForMore,
    testing::Values(ArrivalCase{'P', 40, true}, ArrivalCase{'M', 40, true},
                    ArrivalCase{'P', 23, false}, ArrivalCase{'P', 24, true},
                    ArrivalCase{'M', 5, false}, ArrivalCase{'I', 40, false},
                    ArrivalCase{'L', 40, false}),
    [](const testing::TestParamInfo<ArrivalCase>& info) {
      // Gives names such as "P_40_lines". They stay unique as long as no pair of kind and line
      // count is listed twice.
      return std::string(1, info.param.kind) + "_" + std::to_string(info.param.lines) + "_lines";
    });

TEST(History, PgDnForMoreIsShownOnEveryArrival) {
  testing_support::TempDir dir;
  authoring::Library library;
  authoring::Volume& v = library.volume("docs.vol", 1);
  titled(v, "Short", 'M', "Short").label("A", "Long").line("<A> to the long one");
  numbered_lines(titled(v, "Long", 'P', "Long"), 40);
  pc::ScriptedBackend& pc = testing_support::start_library(library, "Short", kDocsVolume);

  // The short document fits the window and shows no message, so the notice seen after 'A' must
  // come from arriving at the long one.
  EXPECT_EQ(message_text(pc), "");
  run_keys({'A'});
  EXPECT_EQ(shown_title(pc), " Long");
  EXPECT_EQ(message_text(pc), "PgDn for more...");
}

TEST(History, ADocumentThatCanNoLongerBeReadEndsTheProgram) {
  // The plain file is larger than one buffer, so going back must read it again.
  testing_support::TempDir dir;
  authoring::Library library;
  titled(library.volume("docs.vol", 1), "Start", 'P', "Start").line("start text");
  std::string big;
  // Each line is 30 bytes with its CR and LF, so the file comes to 12,000 bytes.
  for (int k = 0; k < 400; ++k) big += "a line of the big plain file\r\n";
  testing_support::write_file("big.txt", big);
  pc::ScriptedBackend& pc = testing_support::start_library(library, "Start", kDocsVolume,
                                                           {{316, "@big.txt"}, {317, "Start"}});
  // F2 opens the big file and F3 leaves it for "Start", which makes the big file the document the
  // next F6 goes back to.
  run_keys({lumo::KEY_F2, lumo::KEY_F3});
  ASSERT_EQ(shown_title(pc), " Start");
  // It must go after the reader has left the file and before F6 asks for it again; removed
  // earlier, it could not have been opened in the first place.
  std::remove("big.txt");

  EXPECT_TRUE(testing_support::ends_in_fatal_error(
      [] { run_keys({lumo::KEY_F6, 'x'}); },
      "can't get previous document."));
}

}  // namespace
