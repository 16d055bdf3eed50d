// The standard streams on the DOS console: written at the cursor in the cell's own
// attribute, LF as CR LF, wrapping and scrolling at the bottom, stderr kept aside.
#include <gtest/gtest.h>

#include "platform/pc.h"
#include "platform/scripted/scripted_backend.h"

namespace {

// Checks which characters and attributes console output leaves in video memory and where the
// cursor ends. Each test installs a fresh scripted machine first, with a blank screen and the
// cursor at the top left; the cursor can then be placed through BIOS interrupt 10h, function 02h,
// which takes the row in DH and the column in DL. Cells are planted with pokeb at row * 160 +
// column * 2, the character byte first and its attribute after it.
void set_cursor(int row, int col) {
  pc::Regs in;
  in.ah = 0x02;
  in.dh = static_cast<std::uint8_t>(row);
  in.dl = static_cast<std::uint8_t>(col);
  pc::Regs out;
  pc::int86(0x10, in, out);
}

TEST(ConsoleOutput, WritesAtTheCursorKeepingTheAttributeAndLfStartsTheNextLine) {
  auto& pc_ = pc::ScriptedBackend::install();
  // Offset 491 is the attribute of row 3, column 5, where the 'a' will land; the 'b' beside it
  // keeps the 0x07 of the blank screen.
  pc::pokeb(pc::COLOR_SEG, 3 * 160 + 5 * 2 + 1, 0x4F);
  set_cursor(3, 5);
  pc::dos_fputs("ab\ncd", pc::dos_stdout());
  EXPECT_EQ(pc_.row_trimmed(3), "     ab");
  EXPECT_EQ(pc_.attr(3, 5), 0x4F);
  EXPECT_EQ(pc_.attr(3, 6), 0x07);
  EXPECT_EQ(pc_.row_trimmed(4), "cd");
  EXPECT_EQ(pc_.cursor_row(), 4);
  EXPECT_EQ(pc_.cursor_col(), 2);
}

TEST(ConsoleOutput, CarriageReturnAndBackspaceMoveTheCursorOnly) {
  auto& pc_ = pc::ScriptedBackend::install();
  // CR returns to column 0, X replaces a, backspace steps back onto X and Y replaces it. Neither
  // control character erases, so "bc" stays.
  pc::dos_fputs("abc\rX\bY", pc::dos_stderr());
  EXPECT_EQ(pc_.row_trimmed(0), "Ybc");
  EXPECT_EQ(pc_.cursor_col(), 1);
}

TEST(ConsoleOutput, WrapsAtColumn80AndScrollsAtTheBottom) {
  auto& pc_ = pc::ScriptedBackend::install();
  pc::pokeb(pc::COLOR_SEG, 1 * 160, 'T');
  pc::pokeb(pc::COLOR_SEG, 24 * 160 + 1, 0x5E);
  // From column 78, x and y fill the row and z needs a new one. The screen scrolls, which moves
  // "xy" to row 23 and puts z at the start of row 24.
  set_cursor(24, 78);
  pc::dos_fprintf(pc::dos_stdout(), "%s", "xyz");
  EXPECT_EQ(pc_.ch(0, 0), 'T');  // everything moved up one row
  EXPECT_EQ(pc_.row_trimmed(23), std::string(78, ' ') + "xy");
  EXPECT_EQ(pc_.attr(23, 0), 0x5E);
  EXPECT_EQ(pc_.row_trimmed(24), "z");
  EXPECT_EQ(pc_.attr(24, 1), 0x07);
  EXPECT_EQ(pc_.cursor_row(), 24);
  EXPECT_EQ(pc_.cursor_col(), 1);
}

TEST(ConsoleOutput, NewlineOnTheBottomRowScrollsAndBlanksIt) {
  auto& pc_ = pc::ScriptedBackend::install();
  set_cursor(24, 0);
  // The scroll happens at the LF itself, without waiting for another character.
  pc::dos_fputs("last\n", pc::dos_stdout());
  EXPECT_EQ(pc_.row_trimmed(23), "last");
  EXPECT_EQ(pc_.row_trimmed(24), "");
  EXPECT_EQ(pc_.cursor_row(), 24);
  EXPECT_EQ(pc_.cursor_col(), 0);
}

TEST(ConsoleOutput, MonoAdapterConsoleWritesToB000) {
  pc::MachineConfig config;
  config.adapter = pc::Adapter::mono;
  auto& pc_ = pc::ScriptedBackend::install(config);
  pc::dos_fputs("mono", pc::dos_stdout());
  EXPECT_EQ(pc_.row_trimmed(0), "mono");
  // The colour segment must stay blank, which shows the text went to the monochrome one alone.
  EXPECT_EQ(pc::peekb(pc::COLOR_SEG, 0), ' ');
}

TEST(ConsoleOutput, StandardErrorIsKeptAsWrittenAndStandardOutputIsNot) {
  pc::ScriptedBackend::install();
  pc::dos_fprintf(pc::dos_stderr(), "next_buf:unexpected eof%c", '\n');
  pc::dos_fputs("other", pc::dos_stdout());
  // The transcript keeps the bare LF, not the CR LF of the screen, and "other" is absent.
  EXPECT_EQ(pc::stderr_transcript(), "next_buf:unexpected eof\n");
}

}  // namespace
