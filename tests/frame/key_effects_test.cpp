// What each key of the command loop does, as a reader sees it: the view, the selected
// link, the message line and the printer, one case per key.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "screen/keys.h"
#include "settings/settings_state.h"
#include "support/library_fixture.h"
#include "support/reader_fixture.h"
#include "support/reader_scenario.h"
#include "support/temp_dir.h"

namespace {

using namespace lumo;
using ::testing::StartsWith;

struct KeyEffect {
  const char* name;
  std::vector<std::uint16_t> keys;  // pressed after arriving at the document
  const char* top_row;              // row 0 afterwards
  int selected_row;                 // the row painted as the selected link, -1 for none
  ::testing::Matcher<const std::string&> message;
  const char* printed = nullptr;  // the first printed line, nullptr when nothing printed
  bool debug_mode = false;        // the keys are pressed in debug mode
};

void PrintTo(const KeyEffect& c, std::ostream* os) {
  *os << c.name << ": keys " << ::testing::PrintToString(c.keys);
}

// A link document that does not fit the window: links A (row 1) and B (row 4) lead to
// "Target", and its first line holds a byte that only the full printout keeps.
void add_documents(authoring::Volume& v) {
  v.add("Target", 'P').line("target text");
  authoring::Document& doc = v.add("Doc", 'M').label("A", "Target").label("B", "Target");
  doc.line("Keys \x82 here").line("<A> to the target").line("line 3").line("line 4");
  doc.line("<B> to the target too");
  testing_support::add_lines(doc, testing_support::numbered("line ", 6, 60));
}

const char* const kFirst = "Keys \x82 here";
const char* const kSecond = "<A> to the target";

class KeyEffects : public ::testing::TestWithParam<KeyEffect> {};

TEST_P(KeyEffects, ShowOnTheScreen) {
  const KeyEffect& c = GetParam();
  testing_support::ReaderScenario s("Doc", add_documents);
  setenv("LUMO_PRN", "printer.out", 1);
  ASSERT_EQ(s.row(0), kFirst);
  ASSERT_EQ(s.selected_rows(), std::vector<int>{1});
  debug_mode = c.debug_mode ? 1 : 0;

  testing_support::run_keys(c.keys);

  EXPECT_EQ(s.row(0), c.top_row);
  EXPECT_EQ(s.selected_rows(),
            c.selected_row < 0 ? std::vector<int>{} : std::vector<int>{c.selected_row});
  EXPECT_THAT(testing_support::message_text(s.pc()), c.message);
  if (c.printed) {
    EXPECT_THAT(testing_support::read_file("printer.out"),
                StartsWith(std::string(c.printed) + "\r\n"));
  } else {
    EXPECT_FALSE(testing_support::file_exists("printer.out"));
  }
  EXPECT_EQ(s.pc().keys_left(), 0u);
}

const KeyEffect key_effects[] = {
    // Paging and scrolling.
    {"PgDn", {KEY_PGDN}, "line 24", -1, ""},
    {"PgUp", {KEY_PGDN, KEY_PGUP}, kFirst, 1, ""},  // A, still selected, is back on the screen
    {"End", {KEY_END}, "line 37", -1, "End of document."},
    {"Home", {KEY_END, KEY_HOME}, kFirst, 1, ""},
    {"Space", {KEY_SPACE}, kSecond, 0, ""},
    {"Tab", {KEY_SPACE, KEY_TAB}, kFirst, 1, ""},
    // The arrows step through the links on the screen.
    {"Down", {KEY_DOWN}, kFirst, 4, ""},
    {"Right", {KEY_RIGHT}, kFirst, 4, ""},
    {"Up", {KEY_DOWN, KEY_UP}, kFirst, 1, ""},
    {"Left", {KEY_DOWN, KEY_LEFT}, kFirst, 1, ""},
    // Following the selected link, going back, and the menu key.
    {"Enter", {KEY_ENTER}, "target text", -1, ""},
    {"F6", {KEY_ENTER, KEY_F6}, kFirst, 1, "Previous document."},
    {"F6WithoutHistory", {KEY_F6}, kFirst, 1, "No previous document."},
    {"Minus", {KEY_ENTER, KEY_MINUS}, kFirst, 1, "Previous document."},
    {"MinusWithoutHistory", {KEY_MINUS}, kFirst, 1, "No previous document."},
    {"Esc", {KEY_PGDN, KEY_ESC}, kFirst, 1, ""},
    {"Plus", {KEY_PGDN, KEY_PLUS}, kFirst, 1, ""},
    // Commands that ask or tell on the message line (the script ends while a prompt waits).
    {"AltX", {KEY_ALT_X}, kFirst, 1, "Press Y to exit LUMO."},
    {"AltV", {KEY_ALT_V}, kFirst, 1, StartsWith("LUMO created ")},
    {"F7", {KEY_F7}, kFirst, 1, "Enter word(s) to find:"},
    {"AltF9", {KEY_ALT_F9}, kFirst, 1, "set main foreground color"},
    // F5 prints through the filter, Shift-F5 the bytes as they are.
    {"F5", {KEY_F5}, kFirst, 1, "Printing finished.", "Keys ? here"},
    {"ShiftF5", {KEY_SHIFT_F5}, kFirst, 1, "Printing finished.", kFirst},
    // The debugging keys work in debug mode only; F10 then waits for a key and takes it.
    {"AltF8", {KEY_ALT_F8}, kFirst, 1, "Invalid key."},
    {"AltF8InDebugMode", {KEY_ALT_F8}, kFirst, 1, "show-control is on.", nullptr, true},
    {"F10", {KEY_F10}, kFirst, 1, "Invalid key."},
    {"F10InDebugMode", {KEY_F10, KEY_F6}, kFirst, 1, "Invalid key.", nullptr, true},
    // Keys with no command of their own.
    {"F1", {KEY_F1}, kFirst, 1, "Invalid key."},
    {"F2", {KEY_F2}, kFirst, 1, "Invalid key."},
    {"F3", {KEY_F3}, kFirst, 1, "Invalid key."},
    {"F4", {KEY_F4}, kFirst, 1, "Invalid key."},
    {"F8", {KEY_F8}, kFirst, 1, "Invalid key."},
    {"F9", {KEY_F9}, kFirst, 1, "Invalid key."},
};

INSTANTIATE_TEST_SUITE_P(Keys, KeyEffects, ::testing::ValuesIn(key_effects),
                         [](const ::testing::TestParamInfo<KeyEffect>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
