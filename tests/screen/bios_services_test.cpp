// The BIOS services: one interrupt with the right registers per operation, key codes
// and the Ctrl-F8 toggle, printer status, the video set-up and its undoing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/scripted/scripted_backend.h"
#include "screen/bios_services.h"
#include "screen/char_classes.h"
#include "screen/color_table.h"
#include "screen/keyboard.h"
#include "screen/keys.h"
#include "screen/screen_setup.h"
#include "screen/screen_state.h"
#include "settings/settings_state.h"

namespace {

// The tests that read pc::bios_log() depend on log_bios_calls being set here. Called without
// arguments it gives a colour adapter that starts in mode 3.
pc::MachineConfig logged(pc::Adapter adapter = pc::Adapter::color, std::uint8_t mode = 3) {
  pc::MachineConfig config;
  config.adapter = adapter;
  config.initial_mode = mode;
  config.log_bios_calls = true;
  return config;
}

// The eight numbers after intno stand in the order AH, AL, BH, BL, CH, CL, DH, DL. They are ints
// so that -1 can mark a register as left out while 0 stays a value to be checked, as in DH and DL
// of printer_ready.
struct RegisterCase {
  const char* what;
  std::function<void()> call;
  int intno;
  // -1: the register carries nothing asserted
  int ah, al, bh, bl, ch, cl, dh, dl;
};

void expect_register(const char* what, const char* reg, int expected, std::uint8_t actual) {
  if (expected >= 0) {
    EXPECT_EQ(expected, actual) << what << ": " << reg;
  }
}

TEST(BiosCalls, EachOperationIsOneInterruptWithItsRegisters) {
  // For scroll services 06h and 07h, AL is the number of lines (0 blanks the whole window), BH the
  // fill attribute, CH and CL the top left corner, DH and DL the bottom right. So clear_lines(3,
  // 23) must send CH 3, CL 0, DH 23, DL 79. The last argument of bios_scroll_line picks the
  // service: 0 gives 06h, 1 gives 07h.
  const std::vector<RegisterCase> cases = {
      {"printer_ready", [] { lumo::printer_ready(); }, 0x17, 0x02, -1, -1, -1, -1, -1, 0, 0},
      {"get_vmode", [] { lumo::get_vmode(); }, 0x10, 0x0F, -1, -1, -1, -1, -1, -1, -1},
      {"set_vmode", [] { lumo::set_vmode(3); }, 0x10, 0x00, 3, -1, -1, -1, -1, -1, -1},
      {"set_vpage", [] { lumo::set_vpage(0); }, 0x10, 0x05, 0, -1, -1, -1, -1, -1, -1},
      {"set_border", [] { lumo::set_border(5); }, 0x10, 0x0B, -1, 0, 5, -1, -1, -1, -1},
      {"get_cursor", [] { int r, c; lumo::get_cursor(&r, &c); }, 0x10, 0x03, -1, 0, -1, -1, -1, -1, -1},
      {"set_cursor", [] { lumo::set_cursor(12, 34); }, 0x10, 0x02, -1, 0, -1, -1, -1, 12, 34},
      {"clear_lines", [] { lumo::clear_lines(3, 23); }, 0x10, 0x07, 0, 0x1E, -1, 3, 0, 23, 79},
      {"clear_screen", [] { lumo::clear_screen(); }, 0x10, 0x06, 0, 0x07, -1, 0, 0, 24, 79},
      {"scroll up", [] { lumo::bios_scroll_line(2, 23, 0); }, 0x10, 0x06, 1, 0x1E, -1, 2, 0, 23, 79},
      {"scroll down", [] { lumo::bios_scroll_line(2, 23, 1); }, 0x10, 0x07, 1, 0x1E, -1, 2, 0, 23, 79},
  };
  for (const RegisterCase& c : cases) {
    // Each case gets a new machine, since the log must hold just that case's own call when its
    // size is checked.
    pc::ScriptedBackend::install(logged());
    lumo::color_table[lumo::ATTR_MAIN] = 0x1E;  // clear_screen must not use it
    c.call();
    // An ASSERT, because entry 0 is read right after it. A second interrupt, such as a cursor move
    // made on the way, fails here too.
    ASSERT_EQ(1u, pc::bios_log().size()) << c.what;
    const pc::BiosCall& call = pc::bios_log()[0];
    EXPECT_EQ(c.intno, call.intno) << c.what;
    expect_register(c.what, "AH", c.ah, call.in_ah);
    expect_register(c.what, "AL", c.al, call.in_al);
    expect_register(c.what, "BH", c.bh, call.in_bh);
    expect_register(c.what, "BL", c.bl, call.in_bl);
    expect_register(c.what, "CH", c.ch, call.in_ch);
    expect_register(c.what, "CL", c.cl, call.in_cl);
    expect_register(c.what, "DH", c.dh, call.in_dh);
    expect_register(c.what, "DL", c.dl, call.in_dl);
  }
}

TEST(BiosCalls, ClearToEndOfLineOnTheMessageLineUsesTheBottomLineColour) {
  auto& backend = pc::ScriptedBackend::install(logged());
  lumo::color_table[lumo::ATTR_MAIN] = 0x1E;
  lumo::color_table[lumo::ATTR_BOTTOM_LINE] = 0x2A;
  lumo::set_cursor(24, 5);
  lumo::clear_to_eol();
  // Column 4 lies left of the cursor and keeps 07h, so clearing begins in the cursor's own column
  // and runs through column 79.
  EXPECT_EQ(0x07, backend.attr(24, 4));
  EXPECT_EQ(0x2A, backend.attr(24, 5));
  EXPECT_EQ(0x2A, backend.attr(24, 79));
  EXPECT_EQ(24, backend.cursor_row());
  EXPECT_EQ(5, backend.cursor_col());
  lumo::set_cursor(3, 70);
  lumo::clear_to_eol();
  EXPECT_EQ(0x1E, backend.attr(3, 70));
  EXPECT_EQ(0x07, backend.attr(3, 69));
}

// F1 carries no character and has scan code 3Bh, so it reads as 3Bh + 100h = 13Bh, which keeps it
// apart from the character 3Bh, a semicolon. E0h must come back as a plain character, not as the
// mark of an extended key.
TEST(KeyCodes, CharacterCodeWinsOtherwiseScanCodePlus100h) {
  struct Case {
    std::uint16_t pressed, expected;
  } cases[] = {{'a', 0x61}, {lumo::KEY_ENTER, 0x0D}, {lumo::KEY_ESC, 0x1B}, {0xE0, 0xE0},
               {lumo::KEY_F1, 0x13B}, {lumo::KEY_ALT_X, 0x12D}, {lumo::KEY_PGDN, 0x151}};
  for (const Case& c : cases) {
    auto& backend = pc::ScriptedBackend::install();
    backend.press(c.pressed);
    EXPECT_EQ(c.expected, lumo::get_key()) << std::hex << c.pressed;
  }
}

TEST(KeyCodes, CtrlF8IsConsumedAndTogglesDebugMode) {
  auto& backend = pc::ScriptedBackend::install();
  for (int i = 0; i < 3; ++i) backend.press(lumo::KEY_CTRL_F8);
  backend.press(lumo::KEY_ENTER);
  // One call takes all four presses: each Ctrl-F8 flips the mode (0, 1, 0, 1) and reading goes on
  // until a key that can be returned.
  EXPECT_EQ(lumo::KEY_ENTER, lumo::get_key());
  EXPECT_EQ(1, lumo::debug_mode);  // flipped three times from 0
  backend.press(lumo::KEY_CTRL_F8);
  backend.press('x');
  EXPECT_EQ('x', lumo::get_key());
  EXPECT_EQ(0, lumo::debug_mode);
}

// The whole status byte decides, not single bits: D0h contains both bits of 90h and still counts
// as not ready.
TEST(Printer, ReadyOnlyForTheThreeReadyStatusBytes) {
  struct Case {
    const char* status;
    int ready;
  } cases[] = {{"90", 1}, {"80", 1}, {"10", 1}, {"91", 0}, {"98", 0},
               {"B0", 0}, {"D0", 0}, {"00", 0}, {"30", 0}};
  for (const Case& c : cases) {
    // Set before the install, so the value is in place whether the machine reads it when it starts
    // or when it is asked.
    setenv("LUMO_PRINTER_STATUS", c.status, 1);
    pc::ScriptedBackend::install();
    EXPECT_EQ(c.ready, lumo::printer_ready()) << "status " << c.status;
  }
  // The environment belongs to the process, so the last status, 30h, would otherwise stay set for
  // the tests that run later.
  unsetenv("LUMO_PRINTER_STATUS");
}

// Counts the log entries since it was last cleared that match both the interrupt number and AH on
// entry.
int count_calls(int intno, int ah) {
  int n = 0;
  for (const pc::BiosCall& call : pc::bios_log())
    if (call.intno == intno && call.in_ah == ah) ++n;
  return n;
}

TEST(VideoSetup, ColourAdapterSwitchesToMode3AndBackAtExit) {
  pc::ScriptedBackend::install(logged(pc::Adapter::color, 7));
  // The border check below expects 4, so only the low byte of this entry, 04h, reaches the screen
  // and the high byte 01h is dropped.
  lumo::color_table[lumo::BORDER_COLOR] = 0x0104;
  lumo::screen_init();
  EXPECT_EQ(7, lumo::saved_vmode);
  EXPECT_EQ(3, pc::screen_view().mode);
  EXPECT_EQ(1, count_calls(0x10, 0x05));
  EXPECT_EQ(4, pc::screen_view().border);
  EXPECT_EQ(lumo::CLASS_END, lumo::char_class[0x0D]);  // the writer's classes are set up
  lumo::screen_restore();
  EXPECT_EQ(7, pc::screen_view().mode);
}

TEST(VideoSetup, MonochromeAdapterKeepsMode7WithoutPageOrBorder) {
  pc::ScriptedBackend::install(logged(pc::Adapter::mono, 7));
  lumo::screen_init();
  EXPECT_EQ(7, pc::screen_view().mode);
  EXPECT_EQ(0, count_calls(0x10, 0x05));
  EXPECT_EQ(0, count_calls(0x10, 0x0B));
  // From here on the log covers screen_restore alone. Its single 0Fh call reads the current mode,
  // which is compared with the saved one before any mode would be set.
  pc::clear_bios_log();
  lumo::screen_restore();
  EXPECT_EQ(0, count_calls(0x10, 0x00));  // still the saved mode: nothing is set
  EXPECT_EQ(1, count_calls(0x10, 0x0F));
}

TEST(VideoSetup, StartedInMode3ExitSetsNoMode) {
  pc::ScriptedBackend::install(logged());
  lumo::screen_init();
  // Calls made by screen_init are dropped, or a mode set there would count against the exit.
  pc::clear_bios_log();
  lumo::screen_restore();
  EXPECT_EQ(0, count_calls(0x10, 0x00));
}

TEST(DebugKey, WithoutDebugModeShowsInvalidKeyAtOnce) {
  auto& backend = pc::ScriptedBackend::install();
  lumo::init_char_class();
  // This key must still be queued after the call: outside debug mode debug_key reads nothing.
  backend.press('q');
  lumo::debug_key();
  EXPECT_EQ(1u, backend.keys_left());
  EXPECT_EQ(" Invalid key.", backend.row_trimmed(24).substr(0, 13));
  EXPECT_EQ(1, backend.bells());
}

TEST(DebugKey, InDebugModeWaitsForAKeyFirst) {
  auto& backend = pc::ScriptedBackend::install();
  lumo::init_char_class();
  lumo::debug_mode = 1;
  // With no key scripted, waiting for one ends in ScriptEnd. The message row is still empty
  // afterwards, which proves that the wait comes before the message; the second call then consumes
  // the 'q'.
  EXPECT_THROW(lumo::debug_key(), pc::ScriptEnd);  // waiting, nothing shown yet
  EXPECT_EQ("", backend.row_trimmed(24));
  backend.press('q');
  lumo::debug_key();
  EXPECT_EQ(0u, backend.keys_left());
  EXPECT_EQ(" Invalid key.", backend.row_trimmed(24).substr(0, 13));
}

}  // namespace
