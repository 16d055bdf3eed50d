// The cursor during key waits: with the screen reader setting (-s or LUMO_SCREEN_READER)
// it stands on the selected link or choice line, on a search hit and at the typing
// place; without it, it is off except while a prompt takes typed text. The screen is
// the same either way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "screen/keys.h"
#include "support/library_fixture.h"
#include "support/reader_fixture.h"
#include "support/reader_scenario.h"
#include "support/state_reset.h"

namespace {

using lumo::KEY_DOWN;
using lumo::KEY_ENTER;
using lumo::KEY_F7;
using testing_support::ReaderScenario;

struct Place {
  int row, col;
  bool visible;
  bool operator==(const Place&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Place& p) {
  return os << "(" << p.row << ", " << p.col << (p.visible ? ", shown)" : ", off)");
}

Place cursor(const pc::ScriptedBackend& pc) { return {pc.cursor_row(), pc.cursor_col(), pc.cursor_visible()}; }

// A links document: row 0 plain text, <A> on row 1, <B> on row 2, a needle on row 3.
ReaderScenario links_doc() {
  return ReaderScenario("Links", [](authoring::Volume& v) {
    v.add("Target", 'P').line("target text").line("more text with a needle in it");
    v.add("Links", 'M').label("A", "Target").label("B", "Target")
        .line("Choose one").line("    <A> first").line("<B> second").line("a needle here");
  });
}

ReaderScenario list_doc() {
  return ReaderScenario("List", [](authoring::Volume& v) {
    v.add("List", 'L').line("Choose a chapter").line("Chapter 01  : first").line("Chapter 02  : second");
  });
}

void screen_reader_on() { setenv("LUMO_SCREEN_READER", "1", 1); }

TEST(ReadingCursor, WithoutTheSettingItIsOffButWhileTyping) {
  ReaderScenario s = links_doc();
  s.keys({});
  EXPECT_FALSE(s.pc().cursor_visible());
  // In the prompt, the cursor shows after what was typed (the script ends there).
  s.keys({KEY_F7, 'n', 'e'});
  EXPECT_EQ(testing_support::message_text(s.pc()), "Enter word(s) to find:ne");
  EXPECT_EQ(cursor(s.pc()), (Place{24, 25, true}));
  s.keys({KEY_F7, 'n', 'e', 'e', 'd', 'l', 'e', KEY_ENTER});
  EXPECT_FALSE(s.pc().cursor_visible());
  // Enter alone repeats the search without typing: the cursor is off again after it.
  s.keys({KEY_F7});
  EXPECT_TRUE(s.pc().cursor_visible());
  s.keys({KEY_ENTER});
  EXPECT_FALSE(s.pc().cursor_visible());
}

TEST(ReadingCursor, WithTheSettingItStandsOnTheSelectedLinkAndFollowsIt) {
  screen_reader_on();
  ReaderScenario s = links_doc();
  s.keys({});
  EXPECT_EQ(s.select_runs(1), "2-14");
  EXPECT_EQ(cursor(s.pc()), (Place{1, 2, true}));
  s.keys({KEY_DOWN});
  EXPECT_EQ(cursor(s.pc()), (Place{2, 0, true}));
  // In the prompt it is at the typing place, and then on the hit found.
  s.keys({KEY_F7, 'n', 'e'});
  EXPECT_EQ(cursor(s.pc()), (Place{24, 25, true}));
  s.keys({KEY_F7, 'n', 'e', 'e', 'd', 'l', 'e', KEY_ENTER});
  EXPECT_EQ(s.row(3), "a needle here");
  EXPECT_EQ(cursor(s.pc()), (Place{3, 2, true}));
  // The next key takes it back to the selection.
  s.keys({KEY_DOWN});
  EXPECT_EQ(cursor(s.pc()).row, s.selected_rows().at(0));
}

TEST(ReadingCursor, WithTheSettingItStandsOnTheSelectedChoiceLine) {
  screen_reader_on();
  ReaderScenario s = list_doc();
  s.keys({});
  EXPECT_EQ(cursor(s.pc()), (Place{1, 2, true}));
  s.keys({KEY_DOWN});
  EXPECT_EQ(cursor(s.pc()), (Place{2, 2, true}));
}

TEST(ReadingCursor, WithNothingSelectedItStandsAtTheWindowsFirstLine) {
  screen_reader_on();
  ReaderScenario s("Plain", [](authoring::Volume& v) { v.add("Plain", 'P').line("one").line("two"); });
  s.keys({});
  EXPECT_EQ(cursor(s.pc()), (Place{0, 0, true}));
}

// The option and the environment variable give the same reader; "0" or an empty value
// leaves the setting off. Either way the screen is what it is without the setting.
TEST(ReadingCursor, OptionAndEnvironmentTurnItOnAndTheScreenStaysTheSame) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* env;  // LUMO_SCREEN_READER, or null for unset
    bool on;
  } cases[] = {
      {"neither", {}, nullptr, false},        {"option", {"-s"}, nullptr, true},
      {"slash option", {"/S"}, nullptr, true}, {"environment", {}, "yes", true},
      {"environment 0", {}, "0", false},       {"environment empty", {}, "", false},
  };
  std::string plain_screen;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::reset_program_state();
    testing_support::TempDir dir;
    if (c.env != nullptr) setenv("LUMO_SCREEN_READER", c.env, 1);
    authoring::Library library;
    library.volume("test.vol", 1).add("Links", 'M').label("A", "Links").line("    <A> first").line("text");
    pc::ScriptedBackend& pc = testing_support::start_library(library, "Links", {{1, "test.vol"}}, {}, c.args);
    testing_support::run_keys({KEY_DOWN, KEY_F7, 't', 'e', KEY_ENTER});
    EXPECT_EQ(pc.cursor_visible(), c.on);
    const std::string screen = testing_support::window_picture(pc) + testing_support::message_text(pc);
    if (plain_screen.empty()) plain_screen = screen;
    EXPECT_EQ(screen, plain_screen);
  }
}

}  // namespace
