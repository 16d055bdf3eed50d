// The mouse in the reader: off unless -m or LUMO_MOUSE asks for it (and then only where
// the machine has one); a click selects a link or choice line, a click on the selection
// follows it, a right click is F6, the wheel scrolls three lines a notch.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "authoring/volume_writer.h"
#include "platform/scripted/scripted_backend.h"
#include "screen/keys.h"
#include "support/library_fixture.h"
#include "support/reader_fixture.h"
#include "support/temp_dir.h"

namespace {

using testing_support::message_text;
using testing_support::selected_rows;

constexpr int RIGHT = 1;

// The menu: three links on rows 2 to 4 (the title on row 0) and filler below, so that
// the wheel can scroll it; a page, a list of two choice lines, a long plain page.
void write_menu_library() {
  authoring::Library library;
  authoring::Volume& v = library.volume("test.vol", 1);
  authoring::Document& menu = v.add("menu", 'M');
  menu.line("Menu")
      .label("A", "one")
      .label("B", "list")
      .label("C", "long")
      .line("")
      .line("  <A> the first page")
      .line("  <B> a list")
      .line("  <C> a long page");
  for (int i = 1; i <= 40; ++i) menu.line("filler " + std::to_string(i));
  v.add("one", 'P').line("Page one").line("text");
  v.add("list", 'L').line("A list").reference("   Apple", "apple").reference("   Mango", "mango");
  v.add("apple", 'P').line("Apple");
  v.add("mango", 'P').line("Mango");
  authoring::Document& long_page = v.add("long", 'P');
  for (int i = 1; i <= 60; ++i) long_page.line("line " + std::to_string(i));
  testing_support::write_library(library);
  testing_support::write_config("menu", {{1, "test.vol"}});
  testing_support::write_scenario_colors();
}

pc::ScriptedBackend& start_with_mouse(const std::vector<std::string>& args, bool has_mouse = true) {
  write_menu_library();
  pc::MachineConfig config;
  config.mouse = has_mouse;
  config.log_bios_calls = true;
  return testing_support::start_reader(args, "LUMO", config);
}

// Runs the command loop until the script (keys, clicks, the wheel) is used up.
void run_script() { testing_support::run_keys({}); }

bool called_the_mouse_driver() {
  for (const pc::BiosCall& call : pc::bios_log())
    if (call.intno == 0x33) return true;
  return false;
}

TEST(Mouse, AClickSelectsALinkAndAClickOnTheSelectionFollowsIt) {
  testing_support::TempDir dir;
  pc::ScriptedBackend& pc = start_with_mouse({"-m"});
  ASSERT_EQ(selected_rows(pc), std::vector<int>{2});
  pc.click(3, 30);  // past the text of <B>: outside its extent
  run_script();
  EXPECT_EQ(selected_rows(pc), std::vector<int>{2});
  pc.click(3, 6);
  run_script();
  EXPECT_EQ(selected_rows(pc), std::vector<int>{3});
  EXPECT_EQ(pc.row_trimmed(0), "Menu") << "selecting follows nothing";
  pc.click(3, 8);
  run_script();
  EXPECT_EQ(pc.row_trimmed(0), "A list");
  // In the list, a click selects a choice line, another follows it.
  pc.click(2, 10);
  run_script();
  EXPECT_EQ(selected_rows(pc), std::vector<int>{2});
  pc.click(2, 10);
  run_script();
  EXPECT_EQ(pc.row_trimmed(0), "Mango");
}

TEST(Mouse, ARightClickIsF6) {
  testing_support::TempDir dir;
  pc::ScriptedBackend& pc = start_with_mouse({"-m"});
  testing_support::run_keys({'a'});
  ASSERT_EQ(pc.row_trimmed(0), "Page one");
  pc.click(10, 10, RIGHT);
  run_script();
  EXPECT_EQ(pc.row_trimmed(0), "Menu");
  EXPECT_EQ(message_text(pc), "Previous document.");
}

TEST(Mouse, TheWheelScrollsThreeLinesANotch) {
  testing_support::TempDir dir;
  pc::ScriptedBackend& pc = start_with_mouse({"-m"});
  testing_support::run_keys({'c'});
  ASSERT_EQ(pc.row_trimmed(0), "line 1");
  pc.wheel(2);
  run_script();
  EXPECT_EQ(pc.row_trimmed(0), "line 7");
  pc.wheel(-1);
  run_script();
  EXPECT_EQ(pc.row_trimmed(0), "line 4");
}

// A selection scrolled out of the window is given up, so Enter cannot follow a line the
// reader no longer shows.
TEST(Mouse, TheWheelGivesUpASelectionItScrollsAway) {
  testing_support::TempDir dir;
  pc::ScriptedBackend& pc = start_with_mouse({"-m"});
  pc.wheel(1);
  run_script();
  ASSERT_EQ(pc.row_trimmed(0), "  <B> a list");
  EXPECT_TRUE(selected_rows(pc).empty());
  testing_support::run_keys({lumo::KEY_ENTER});
  EXPECT_EQ(pc.row_trimmed(0), "  <B> a list") << "Enter follows nothing";
  EXPECT_EQ(message_text(pc), "No selection.");
}

TEST(Mouse, KeysStillWorkWithTheMouseInUse) {
  testing_support::TempDir dir;
  pc::ScriptedBackend& pc = start_with_mouse({"-m"});
  testing_support::run_keys({lumo::KEY_DOWN, lumo::KEY_ENTER});
  EXPECT_EQ(pc.row_trimmed(0), "A list");
}

// Ctrl-F8 is the reader's own key, taken wherever a key is read: a click after it is
// still taken at once, not left until the next key.
TEST(Mouse, AClickAfterCtrlF8IsTaken) {
  testing_support::TempDir dir;
  pc::ScriptedBackend& pc = start_with_mouse({"-m"});
  pc.press(lumo::KEY_CTRL_F8);
  pc.click(3, 6);
  run_script();
  EXPECT_EQ(selected_rows(pc), std::vector<int>{3});
}

// Off by default: the driver is never called and a click changes nothing, so a
// library shows and answers exactly as without a mouse.
struct SettingCase {
  const char* name;
  const char* environment;  // LUMO_MOUSE, null: unset
  std::vector<std::string> args;
  bool has_mouse;
  bool wanted;
};

void PrintTo(const SettingCase& c, std::ostream* os) { *os << c.name; }

class MouseSetting : public ::testing::TestWithParam<SettingCase> {};

TEST_P(MouseSetting, OffUnlessAskedFor) {
  const SettingCase& c = GetParam();
  testing_support::TempDir dir;
  if (c.environment != nullptr)
    setenv("LUMO_MOUSE", c.environment, 1);
  else
    unsetenv("LUMO_MOUSE");
  pc::ScriptedBackend& pc = start_with_mouse(c.args, c.has_mouse);
  pc.click(3, 6);
  pc.press(lumo::KEY_ENTER);
  run_script();
  EXPECT_EQ(pc.row_trimmed(0), c.wanted && c.has_mouse ? "A list" : "Page one");
  EXPECT_EQ(called_the_mouse_driver(), c.wanted);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, MouseSetting,
    ::testing::Values(SettingCase{"ByDefault", nullptr, {}, true, false},
                      SettingCase{"EnvironmentEmpty", "", {}, true, false},
                      SettingCase{"EnvironmentZero", "0", {}, true, false},
                      SettingCase{"EnvironmentOne", "1", {}, true, true},
                      SettingCase{"OptionSlashM", nullptr, {"/M"}, true, true},
                      SettingCase{"OptionWithoutAMouse", nullptr, {"-m"}, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
