// Which terminals get the reader's own modes: xterm's meta-sends-escape only where the
// terminal's meta mode is xterm's (saved first and restored after, never just reset),
// and the mouse only where the terminal has a mouse key.
#include "platform/terminal/terminal_modes.h"

#include <gtest/gtest.h>

namespace pc::terminal {
namespace {

TEST(TerminalModes, AltAsEscapeOnlyWhereTheMetaModeIsXterms) {
  EXPECT_EQ(alt_escape_on("\033[?1034h"), "\033[?1036s\033[?1036h");
  EXPECT_EQ(alt_escape_off("\033[?1034h"), "\033[?1036r");
  for (const char* other : {static_cast<const char*>(nullptr), "", "\033[?1034", "\033[?1034h\033[?1036h"}) {
    SCOPED_TRACE(other == nullptr ? "no meta mode" : other);
    EXPECT_EQ(alt_escape_on(other), "");
    EXPECT_EQ(alt_escape_off(other), "");
  }
}

TEST(TerminalModes, TheMouseOnlyWhereTheTerminalHasAMouseKey) {
  EXPECT_TRUE(terminal_has_mouse("\033[<"));
  EXPECT_TRUE(terminal_has_mouse("\033[M"));
  EXPECT_FALSE(terminal_has_mouse(nullptr));
  EXPECT_FALSE(terminal_has_mouse(""));
}

}  // namespace
}  // namespace pc::terminal
