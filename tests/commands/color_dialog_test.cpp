// The colour dialogue: stepping through the offered settings, changing a colour part
// with its wrap-around, repainting what the change concerns, and leaving.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "cmds_fixture.h"
#include "commands/color_dialog.h"
#include "commands/commands_state.h"
#include "platform/backend.h"
#include "screen/color_table.h"
#include "screen/keys.h"
#include "screen/screen_state.h"

namespace {

using namespace lumo;
using Keys = std::vector<std::uint16_t>;

// A sequence of moves with the entry and the message line expected after the last of them.
struct StepCase {
  const char* name;
  Keys moves;  // after Alt-F9
  int entry;
  const char* text;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of StepCase. Without it a failure would show the raw bytes of the struct.
void PrintTo(const StepCase& c, std::ostream* os) {
  *os << c.name << ": Alt-F9 then " << ::testing::PrintToString(c.moves);
}

class ColorDialogSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(ColorDialogSteps, ShowTheEntryReached) {
  const StepCase& c = GetParam();
  // The order matters: the document and its configuration go into the temporary directory, and the
  // reader needs both when it starts.
  testing_support::TempDir dir;
  cmds_test::write_document({"text"});
  pc::ScriptedBackend& pc = testing_support::start_reader();
  Keys keys = {KEY_ALT_F9};
  keys.insert(keys.end(), c.moves.begin(), c.moves.end());

  // No Esc is sent, so the dialogue's own text is still on the message line when it is compared
  // below.
  testing_support::run_keys(keys);

  EXPECT_EQ(cur_setting, c.entry);
  EXPECT_EQ(testing_support::message_text(pc), c.text);
}

// The entries offered are 0 to 3, 6 and 12 to 15. Four steps down from 0 pass 1, 2 and 3 and land
// on 6, and a fifth jumps to 12; going up, 0 is followed by 15, 14, 13, 12 and then 6. An invalid
// key replaces the text on the message line but leaves the entry where it was.
INSTANTIATE_TEST_SUITE_P(
    Moves, ColorDialogSteps,
    ::testing::Values(
        StepCase{"OpensAtEntry0", {}, 0, "set main foreground color"},
        StepCase{"UpFrom0GoesTo15", {KEY_UP}, 15, "set cursor select background color"},
        StepCase{
            "DownFrom3GoesTo6", {KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN}, 6, "set border color"},
        StepCase{"DownFrom6GoesTo12",
                 {KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN},
                 12,
                 "set bottom line foreground color"},
        StepCase{
            "UpFrom12GoesTo6", {KEY_UP, KEY_UP, KEY_UP, KEY_UP, KEY_UP}, 6, "set border color"},
        StepCase{"DownFrom15GoesTo0", {KEY_UP, KEY_DOWN}, 0, "set main foreground color"},
        StepCase{"OtherKeysAreInvalid", {KEY_DOWN, KEY_PGUP}, 1, "Invalid key."}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

// One word of the colour table with its value before and after the keys. The keys must first step
// to the entry that changes this word, since the dialogue opens at entry 0, the main foreground.
struct ChangeCase {
  const char* name;
  color_word word;
  std::uint16_t before;
  Keys keys;  // after Alt-F9, ending with Esc
  std::uint16_t after;
};

void PrintTo(const ChangeCase& c, std::ostream* os) {
  *os << c.name << ": word " << c.word << " at " << std::hex << std::showbase << c.before
      << ", Alt-F9 then " << ::testing::PrintToString(c.keys);
}

class ColorDialogChanges : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ColorDialogChanges, ChangeTheWordOfTheEntry) {
  const ChangeCase& c = GetParam();
  testing_support::TempDir dir;
  cmds_test::write_document({"text"});
  testing_support::start_reader();
  // Set after the reader has started, so that colours settled at start-up can't replace the value
  // under test.
  color_table[c.word] = c.before;
  Keys keys = {KEY_ALT_F9};
  keys.insert(keys.end(), c.keys.begin(), c.keys.end());

  testing_support::run_keys(keys);

  EXPECT_EQ(color_table[c.word], c.after);
}

// The foreground is the low four bits, so 0x0F steps up to 0x00 and back. The background is the
// three bits above it: 0xF4 steps from 7 to 0 and loses the blink bit 0x80, giving 0x04, and 0x07
// steps down to 0x77. A foreground step keeps background and blink but clears the high byte, so
// 0x01F4 becomes 0x00F5. The border counts through 16 values: 0x0E, 0x0F, 0x00.
INSTANTIATE_TEST_SUITE_P(
    Parts, ColorDialogChanges,
    ::testing::Values(
        ChangeCase{"ForegroundWrapsUp", ATTR_MAIN, 0x000F, {KEY_RIGHT, KEY_ESC}, 0x0000},
        ChangeCase{"ForegroundWrapsDown", ATTR_MAIN, 0x0000, {KEY_LEFT, KEY_ESC}, 0x000F},
        ChangeCase{
            "ForegroundKeepsBackgroundAndBlink", ATTR_MAIN, 0x01F4, {KEY_RIGHT, KEY_ESC}, 0x00F5},
        ChangeCase{"BackgroundWrapsAndDropsBlink",
                   ATTR_MAIN,
                   0x00F4,
                   {KEY_DOWN, KEY_RIGHT, KEY_ESC},
                   0x0004},
        ChangeCase{"BackgroundWrapsDown",
                   ATTR_HIGHLIGHT,
                   0x0007,
                   {KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_LEFT, KEY_ESC},
                   0x0077},
        ChangeCase{"BorderRunsThrough16Colours",
                   BORDER_COLOR,
                   0x000E,
                   {KEY_UP, KEY_UP, KEY_UP, KEY_UP, KEY_UP, KEY_RIGHT, KEY_RIGHT, KEY_ESC},
                   0x0000},
        ChangeCase{"SelectBackground",
                   ATTR_SELECT,
                   0x0070,
                   {KEY_UP, KEY_RIGHT, KEY_RIGHT, KEY_F9},
                   0x0010},
        ChangeCase{"InvalidKeyKeepsTheDialogueOpen",
                   ATTR_MAIN,
                   0x0007,
                   {KEY_END, 'a', KEY_RIGHT, KEY_ESC},
                   0x0008}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST(ColorDialog, BottomLineChangeRepaintsTheMessageLineAtOnce) {
  testing_support::TempDir dir;
  cmds_test::write_document({"text"});
  pc::ScriptedBackend& pc = testing_support::start_reader();

  // Five steps down reach entry 12, the bottom line's foreground, and one step right takes it from
  // 7 to 8. The dialogue is not left, so the repaint can't come from closing it.
  testing_support::run_keys(
      {KEY_ALT_F9, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_RIGHT});

  EXPECT_EQ(color_table[ATTR_BOTTOM_LINE], 0x0008);
  // All 80 columns are checked, because cells behind the end of the message must take the new
  // colour too. The document's cell at the top left keeps 0x07.
  for (int col = 0; col < 80; ++col) EXPECT_EQ(pc.attr(24, col), 0x08) << "column " << col;
  EXPECT_EQ(pc.attr(0, 0), 0x07);
}

TEST(ColorDialog, MainChangeRedrawsTheDocument) {
  testing_support::TempDir dir;
  cmds_test::write_document({"some text"});
  pc::ScriptedBackend& pc = testing_support::start_reader();

  // One step down is the main background, so 0x07 becomes 0x17.
  testing_support::run_keys({KEY_ALT_F9, KEY_DOWN, KEY_RIGHT});

  EXPECT_EQ(color_table[ATTR_MAIN], 0x0017);
  EXPECT_EQ(pc.row_trimmed(0), "some text");
  EXPECT_EQ(pc.attr(0, 0), 0x17);
  // A cell without text: the redraw has to recolour the blank part of the window as well as the
  // words.
  EXPECT_EQ(pc.attr(10, 40), 0x17);
}

TEST(ColorDialog, BorderChangeReachesTheBios) {
  testing_support::TempDir dir;
  cmds_test::write_document({"text"});
  testing_support::start_reader();

  // Five steps up from entry 0 pass 15, 14, 13 and 12 and reach 6, the border, which goes from 0
  // to 1.
  testing_support::run_keys({KEY_ALT_F9, KEY_UP, KEY_UP, KEY_UP, KEY_UP, KEY_UP, KEY_RIGHT});

  EXPECT_EQ(pc::screen_view().border, 1);
}

TEST(ColorDialog, EscapeKeepsTheChangesButNotTheFile) {
  testing_support::TempDir dir;
  cmds_test::write_document({"text"});
  // Nine words, low byte first. The length is given because the literal contains NUL bytes, and
  // without it the string would end after the first byte.
  const std::string saved(
      "\x07\x00\x70\x00\x07\x00\x00\x00\x07\x00\x07\x00\x07\x00\x70\x00\x07\x00", 18);
  testing_support::write_file("colors.vyt", saved);
  pc::ScriptedBackend& pc = testing_support::start_reader();

  testing_support::run_keys({KEY_ALT_F9, KEY_RIGHT, KEY_ESC});

  // The change stays in force in the table and on the screen after Esc, while the file keeps the
  // old bytes; saving takes F10.
  EXPECT_EQ(color_table[ATTR_MAIN], 0x0008);
  EXPECT_EQ(pc.attr(0, 0), 0x08);
  EXPECT_EQ(testing_support::message_text(pc), "");
  EXPECT_EQ(testing_support::read_file("colors.vyt"), saved);
}

TEST(ColorDialog, EntryOutsideTheTableIsAnInternalError) {
  testing_support::TempDir dir;
  cmds_test::write_document({"text"});
  pc::ScriptedBackend& pc = testing_support::start_reader();
  // A copy of the whole table, so that a change to any word would be noticed.
  const auto before = color_table;

  // Called directly because the keys can't lead here: stepping up from 0 or down wraps within 0 to
  // 15.
  colrset(16);

  EXPECT_EQ(testing_support::message_text(pc), "colrset: internal error");
  EXPECT_EQ(color_table, before);
}

}  // namespace
