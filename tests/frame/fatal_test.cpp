// Fatal errors on the screen and their exit, allocation, the debug pause, the bell
// and the short notices.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/backend.h"
#include "platform/scripted/scripted_backend.h"
#include "screen/bios_services.h"
#include "screen/exit_sequence.h"
#include "screen/fatal.h"
#include "screen/keys.h"
#include "screen/notices.h"
#include "screen/screen_setup.h"
#include "screen/screen_writer.h"
#include "screen/text_writer.h"
#include "settings/settings_state.h"
#include "support/fatal_expectation.h"
#include "support/reader_fixture.h"

// The out-of-memory case needs calloc to answer null instead of aborting the test.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }

namespace {

// Installs a new scripted machine and runs the screen set-up on it, so a test starts from a known
// screen. `initial_mode` is the video mode the machine is in before `screen_init`; a test that
// checks the restored mode passes one other than 3. BIOS logging is on from the start, so the log
// also holds calls made by the set-up until a test clears it.
pc::ScriptedBackend& prepared_screen(std::uint8_t initial_mode = 3) {
  pc::MachineConfig config;
  config.initial_mode = initial_mode;
  config.log_bios_calls = true;
  auto& backend = pc::ScriptedBackend::install(config);
  lumo::screen_init();
  return backend;
}

TEST(Fatal, MessageThenAnEmptyLineThenThePromptAndAKeyWait) {
  auto& backend = prepared_screen();
  // The report starts at the cursor's row: from row 3 the message, the empty line and the prompt
  // take rows 3, 4 and 5, and the cursor ends on row 6.
  lumo::set_cursor(3, 0);
  // No key is scripted: the routine stops in its key wait, with the report on screen.
  EXPECT_TRUE(testing_support::stops_at_fatal_prompt(
      [] { lumo::fatal("cfg_open: can't open %s (%u)", "x.cfg", 7u); },
      "cfg_open: can't open x.cfg (7)"));
  EXPECT_EQ("cfg_open: can't open x.cfg (7)", backend.row_trimmed(3));
  EXPECT_EQ("", backend.row_trimmed(4));
  EXPECT_EQ("Press any key to exit program and return to DOS...", backend.row_trimmed(5));
  EXPECT_EQ(6, backend.cursor_row());
  EXPECT_EQ(0, backend.cursor_col());
}

TEST(Fatal, MessageEndingInALineEndGivesTwoEmptyLines) {
  auto& backend = prepared_screen();
  lumo::set_cursor(3, 0);
  // The message's own line end comes on top of those that `fatal` writes, which moves the prompt
  // from row 5 to row 6.
  EXPECT_TRUE(testing_support::stops_at_fatal_prompt(
      [] { lumo::fatal("configkeylink: can't find vol %u.\n", 9u); },
      "configkeylink: can't find vol 9.\n"));
  EXPECT_EQ("configkeylink: can't find vol 9.", backend.row_trimmed(3));
  EXPECT_EQ("", backend.row_trimmed(4));
  EXPECT_EQ("", backend.row_trimmed(5));
  EXPECT_EQ("Press any key to exit program and return to DOS...", backend.row_trimmed(6));
}

TEST(Fatal, AKeyEndsTheProgramWithStatus1AndTheModeRestored) {
  auto& backend = prepared_screen(7);
  // Set-up has switched the machine from 7 to 3, so the 7 found at the end can only come from the
  // exit restoring it.
  ASSERT_EQ(3, pc::screen_view().mode);
  backend.press('q');
  EXPECT_TRUE(testing_support::ends_in_fatal_error([] { lumo::fatal("boom"); }, "boom"));
  EXPECT_EQ(7, pc::screen_view().mode);
  EXPECT_EQ(0u, backend.keys_left());
}

TEST(Fatal, CtrlF8AtThePromptOnlyTogglesDebugMode) {
  auto& backend = prepared_screen();
  // With Ctrl-F8 as the only key, the run must still stop in the key wait: the toggle is taken
  // without counting as the key that ends the program.
  backend.press(lumo::KEY_CTRL_F8);
  EXPECT_TRUE(testing_support::stops_at_fatal_prompt([] { lumo::fatal("boom"); }, "boom"));
  EXPECT_EQ(1, lumo::debug_mode);
  // `debug_mode` is still 1 from the first run, so this second toggle brings it back to 0, and
  // Enter then ends the wait.
  backend.press(lumo::KEY_CTRL_F8);
  backend.press(lumo::KEY_ENTER);
  EXPECT_TRUE(testing_support::ends_in_fatal_error([] { lumo::fatal("boom"); }, "boom"));
  EXPECT_EQ(0, lumo::debug_mode);
}

TEST(Fatal, TheHostGetsTheReportAndItsContextButNotTheKeyPrompt) {
  auto& backend = prepared_screen();
  // The context is formatted when it is set and must be set before `fatal`, which adds it as a
  // second line to the host's output.
  lumo::set_fatal_context("lumo.cfg:%d: expected \"%s\"", 3, "endkeydefs");
  EXPECT_TRUE(testing_support::stops_at_fatal_prompt([] { lumo::fatal("rparm"); }, "rparm"));
  EXPECT_EQ(pc::host_error_output(), "rparm\nlumo.cfg:3: expected \"endkeydefs\"\n");
  // The screen shows what it always did: the report, a blank line, the prompt.
  EXPECT_EQ("rparm", backend.row_trimmed(0));
  EXPECT_EQ("Press any key to exit program and return to DOS...", backend.row_trimmed(2));
  EXPECT_EQ(std::string::npos, backend.screen_text().find("lumo.cfg"));
}

TEST(Fatal, WithoutContextTheHostGetsTheReportAlone) {
  auto& backend = prepared_screen();
  backend.press(lumo::KEY_ENTER);
  EXPECT_TRUE(testing_support::ends_in_fatal_error([] { lumo::fatal("invalid docid"); },
                                                   "invalid docid"));
  // An exact comparison, so a context line left over from elsewhere would fail here.
  EXPECT_EQ(pc::host_error_output(), "invalid docid\n");
}

TEST(Exit, TheExitSequenceClearsTheScreenRestoresTheModeAndEndsWithStatus0) {
  auto& backend = prepared_screen(7);
  lumo::set_cursor(2, 0);
  lumo::scr_puts("some text");
  // Drops the calls made by the set-up and by writing the text, so the search below sees the exit
  // sequence alone.
  pc::clear_bios_log();
  EXPECT_EQ(0, testing_support::exit_status_of([] { lumo::exit_program(); }));
  EXPECT_EQ(7, pc::screen_view().mode);
  EXPECT_EQ("", backend.row_trimmed(2));
  // "Exit program." goes to the message line before the screen is cleared.
  const auto& log = pc::bios_log();
  // `log.size()` stands for "not found". A missing message then fails the first comparison below,
  // and a missing clear fails the second.
  std::size_t message_at = log.size(), cleared_at = log.size();
  for (std::size_t i = 0; i < log.size(); ++i) {
    const pc::BiosCall& call = log[i];
    if (call.intno != 0x10) continue;
    // Function 02h sets the cursor, with the row in DH; the first move to row 24 marks the
    // message.
    if (call.in_ah == 0x02 && call.in_dh == 24 && message_at == log.size()) message_at = i;
    // Function 06h scrolls or clears a window from row CH to row DH with attribute BH. The last
    // call covering rows 0 to 24 is kept.
    if (call.in_ah == 0x06 && call.in_ch == 0 && call.in_dh == 24 && call.in_bh == 0x07)
      cleared_at = i;
  }
  EXPECT_LT(message_at, cleared_at);
  EXPECT_LT(cleared_at, log.size());
  EXPECT_EQ(2, testing_support::exit_status_of([] { lumo::exit_program_with(2); }));
}

TEST(Allocation, ZeroFilledCopiesAndOutOfMemoryIsFatal) {
  auto& backend = prepared_screen();
  auto* block = static_cast<unsigned char*>(lumo::xcalloc(16, 4));
  for (int i = 0; i < 64; ++i) ASSERT_EQ(0, block[i]);
  char* copy = lumo::xstrdup("entry");
  EXPECT_STREQ("entry", copy);
  // A count of zero must still give a usable pointer, since null is taken as out of memory.
  void* empty = lumo::xcalloc(0, 8);
  EXPECT_NE(nullptr, empty);
  std::free(block);  // the program never frees; the test does, for the leak checker
  std::free(copy);
  std::free(empty);
  backend.press('q');
  // The product does not fit in `size_t`, so the allocation must fail rather than give a smaller
  // block. The key pressed before it ends the wait of the fatal error.
  EXPECT_TRUE(testing_support::ends_in_fatal_error([] { lumo::xcalloc(SIZE_MAX / 2, 4); },
                                                   "out of memory."));
}

TEST(DebugPause, ShowsTheMessageAtColumn40AndTheKeyCode) {
  struct Case {
    std::uint16_t key;
    // A printable character is shown as itself, other codes as four hex digits; 0x7F belongs to
    // the latter although it fits in one byte.
    const char* shown;
  } cases[] = {{lumo::KEY_ENTER, "<000d>"}, {lumo::KEY_F1, "<013b>"}, {'x', "x"}, {0x7F, "<007f>"}};
  for (const Case& c : cases) {
    auto& backend = prepared_screen();
    lumo::set_cursor(0, 0);
    lumo::scr_puts(std::string(79, '=').c_str());
    // A position away from the pause's own output, to show that the cursor is put back.
    lumo::set_cursor(10, 5);
    lumo::debug_mode = 1;
    backend.press(c.key);
    lumo::debug_show_key("line %d", 3);
    EXPECT_EQ(std::string(40, '=') + "line 3", backend.row_trimmed(0));
    EXPECT_EQ(c.shown, backend.row_trimmed(1));
    EXPECT_EQ(10, backend.cursor_row());
    EXPECT_EQ(5, backend.cursor_col());
    EXPECT_EQ(0u, backend.keys_left());
  }
}

TEST(DebugPause, WithoutDebugModeNeitherWritesNorWaits) {
  auto& backend = prepared_screen();
  pc::clear_bios_log();
  // A key is ready, so a wait would take it instead of hanging; it must still be there afterwards.
  // The test relies on `debug_mode` being 0 here.
  backend.press('x');
  lumo::debug_show_key("line %d", 3);
  EXPECT_EQ(1u, backend.keys_left());
  EXPECT_TRUE(pc::bios_log().empty());
  EXPECT_EQ("", backend.row_trimmed(0));
}

TEST(Notices, EachShowsItsTextAndOnlyTheInvalidOnesBeep) {
  struct Case {
    void (*notice)();
    const char* text;
    int bells;
  } cases[] = {{lumo::invalid_key, "Invalid key.", 1},
               {lumo::invalid_selection, "Invalid selection.", 1},
               {lumo::end_of_document, "End of document.", 0}};
  for (const Case& c : cases) {
    auto& backend = prepared_screen();
    c.notice();
    // The text starts in column 1 after a blank. Only its own length is compared, so anything
    // further right on row 24 is ignored.
    EXPECT_EQ(std::string(" ") + c.text, backend.row_trimmed(24).substr(0, strlen(c.text) + 1));
    EXPECT_EQ(c.bells, backend.bells()) << c.text;
  }
}

TEST(Notices, TheBellIsDosConsoleOutputOf07h) {
  auto& backend = prepared_screen();
  pc::clear_bios_log();
  lumo::beep();
  // With the log cleared just before, exactly one call means the bell does nothing else, such as
  // moving the cursor through the BIOS.
  ASSERT_EQ(1u, pc::bios_log().size());
  EXPECT_EQ(0x21, pc::bios_log()[0].intno);
  EXPECT_EQ(0x02, pc::bios_log()[0].in_ah);
  EXPECT_EQ(0x07, pc::bios_log()[0].in_dl);
  EXPECT_EQ(1, backend.bells());
}

}  // namespace
