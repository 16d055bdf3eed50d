// Interrupt 10h by registers: modes on the two adapters, cursor, page, border, and the
// scroll and clear functions with their fill attribute.
#include <gtest/gtest.h>

#include "platform/pc.h"
#include "platform/scripted/scripted_backend.h"

namespace {

// Drives the interrupt 10h handler and checks it from two sides: the registers it returns, and the
// cells, cursor and border the scripted machine then shows. Each test installs its own machine
// first, so mode, cursor and memory start afresh. Calls go through video(), which puts the
// function number in AH of its own copy of the registers and hands back a separate result, so one
// register set can serve several calls. The scroll and clear tests first poke known letters
// straight into colour memory, so a cell that moved, was filled or was left alone can be told
// apart.
pc::Regs video(std::uint8_t ah, pc::Regs in = {}) {
  in.ah = ah;
  pc::Regs out;
  pc::int86(0x10, in, out);
  return out;
}

void set_mode(std::uint8_t mode) {
  pc::Regs in;
  in.al = mode;
  video(0x00, in);
}

std::uint8_t current_mode() { return video(0x0F).al; }

// Puts a distinct letter in column 0 of every row of colour page 0, in attribute 1Fh.
void letter_rows() {
  // A row is 80 cells of two bytes, 160 in all, with the letter at the even offset and its
  // attribute just after: row 2 starts at offset 320 and holds 'C'.
  for (int row = 0; row < 25; ++row) {
    pc::pokeb(pc::COLOR_SEG, static_cast<std::uint16_t>(row * 160), static_cast<std::uint8_t>('A' + row));
    pc::pokeb(pc::COLOR_SEG, static_cast<std::uint16_t>(row * 160 + 1), 0x1F);
  }
}

// Both corners belong to the window, so rows 2 to 3 and columns 0 to 79 cover two whole rows. A
// line count of 0 clears the window instead of scrolling it.
pc::Regs window(std::uint8_t lines, std::uint8_t attr, int top, int left, int bottom, int right) {
  pc::Regs in;
  in.al = lines;
  in.bh = attr;
  in.ch = static_cast<std::uint8_t>(top);
  in.cl = static_cast<std::uint8_t>(left);
  in.dh = static_cast<std::uint8_t>(bottom);
  in.dl = static_cast<std::uint8_t>(right);
  return in;
}

TEST(VideoMode, ColourAdapterStartsInConfiguredModeAndTakesMode3) {
  pc::MachineConfig config;
  // Starting in mode 2 lets the later 3 prove that the set call took effect.
  config.initial_mode = 2;
  pc::ScriptedBackend::install(config);
  EXPECT_EQ(current_mode(), 2);
  set_mode(3);
  const pc::Regs got = video(0x0F);
  EXPECT_EQ(got.al, 3);
  EXPECT_EQ(got.ah, 80);
  EXPECT_EQ(got.bh, 0);
}

TEST(VideoMode, MonoAdapterStaysInMode7AndShowsB000) {
  pc::MachineConfig config;
  config.adapter = pc::Adapter::mono;
  auto& pc_ = pc::ScriptedBackend::install(config);
  EXPECT_EQ(current_mode(), 7);
  set_mode(3);
  EXPECT_EQ(current_mode(), 7);
  // Different letters go to the two segments, so the one read back at the top left tells which
  // segment is on show.
  pc::pokeb(pc::MONO_SEG, 0, 'M');
  pc::pokeb(pc::COLOR_SEG, 0, 'C');
  EXPECT_EQ(pc_.ch(0, 0), 'M');
  EXPECT_EQ(pc::screen_view().mode, 7);
}

TEST(VideoMode, SettingAModeBlanksTheScreenAndHomesTheCursor) {
  auto& pc_ = pc::ScriptedBackend::install();
  letter_rows();
  // The cursor is moved off the corner first; otherwise finding it at 0, 0 would prove nothing.
  pc::Regs at;
  at.dh = 10;
  at.dl = 20;
  video(0x02, at);
  set_mode(3);
  EXPECT_EQ(pc_.row_text(0), std::string(80, ' '));
  EXPECT_EQ(pc_.attr(24, 79), 0x07);
  EXPECT_EQ(pc_.cursor_row(), 0);
  EXPECT_EQ(pc_.cursor_col(), 0);
}

TEST(VideoMode, ModeWithBit7SetKeepsVideoMemory) {
  auto& pc_ = pc::ScriptedBackend::install();
  letter_rows();
  // 83h is mode 3 with bit 7 added; the mode read back is plain 3, without the flag.
  set_mode(0x83);
  EXPECT_EQ(current_mode(), 3);
  EXPECT_EQ(pc_.ch(2, 0), 'C');
}

TEST(VideoCursor, SetThenReadGivesThePosition) {
  auto& pc_ = pc::ScriptedBackend::install();
  pc::Regs at;
  at.dh = 24;
  at.dl = 79;
  video(0x02, at);
  const pc::Regs got = video(0x03);
  EXPECT_EQ(got.dh, 24);
  EXPECT_EQ(got.dl, 79);
  EXPECT_EQ(pc_.cursor_row(), 24);
  EXPECT_EQ(pc_.cursor_col(), 79);
}

// Function 01h sets the scan lines that 03h reports; bit 5 of the start turns the
// cursor off where it stands, and a mode set gives the mode's own cursor back.
TEST(VideoCursor, ScanLinesTurnTheCursorOffUntilShownOrTheModeIsSet) {
  auto& pc_ = pc::ScriptedBackend::install();
  EXPECT_TRUE(pc_.cursor_visible());
  pc::Regs off;
  off.ch = 0x20;
  video(0x01, off);
  EXPECT_FALSE(pc_.cursor_visible());
  EXPECT_EQ(video(0x03).ch, 0x20);
  pc::Regs on;
  on.ch = 0x06;
  on.cl = 0x07;
  video(0x01, on);
  EXPECT_TRUE(pc_.cursor_visible());
  // The cursor is off again here, so the mode set alone must bring it back: without that, 03h
  // would still report a start of 20h.
  video(0x01, off);
  set_mode(3);
  EXPECT_TRUE(pc_.cursor_visible());
  const pc::Regs got = video(0x03);
  EXPECT_EQ(got.ch, 0x06);
  EXPECT_EQ(got.cl, 0x07);
}

TEST(VideoBorderAndPage, BorderTakesBlAndPageIsReportedByReadMode) {
  pc::ScriptedBackend::install();
  pc::Regs border;
  border.bl = 4;
  video(0x0B, border);
  EXPECT_EQ(pc::screen_view().border, 4);
  pc::Regs page;
  page.al = 2;
  video(0x05, page);
  EXPECT_EQ(video(0x0F).bh, 2);
}

TEST(VideoScroll, ClearWindowFillsWithAttributeBh) {
  auto& pc_ = pc::ScriptedBackend::install();
  letter_rows();
  // Rows 1 and 4, just outside the window, must keep their letters.
  video(0x06, window(0, 0x4E, 2, 0, 3, 79));
  EXPECT_EQ(pc_.ch(1, 0), 'B');
  EXPECT_EQ(pc_.row_text(2), std::string(80, ' '));
  EXPECT_EQ(pc_.attr(2, 0), 0x4E);
  EXPECT_EQ(pc_.attr(3, 79), 0x4E);
  EXPECT_EQ(pc_.ch(4, 0), 'E');
  EXPECT_EQ(pc_.attr(4, 0), 0x1F);
}

TEST(VideoScroll, UpAndDownMoveOnlyTheWindowBand) {
  struct Case {
    std::uint8_t function;
    const char* expected_column0;  // rows 0..6
  };
  const Case cases[] = {
      {0x06, "ABDEF G"},  // rows 2..5 up one: C lost, row 5 blank
      {0x07, "AB CDEG"},  // rows 2..5 down one: F lost, row 2 blank
  };
  for (const Case& c : cases) {
    // A new machine for each case, or the second scroll would start from rows the first had
    // already moved.
    auto& pc_ = pc::ScriptedBackend::install();
    letter_rows();
    video(c.function, window(1, 0x30, 2, 0, 5, 79));
    std::string column0;
    for (int row = 0; row < 7; ++row) column0 += pc_.ch(row, 0);
    EXPECT_EQ(column0, c.expected_column0) << "function " << int(c.function);
    // The vacated row is the bottom one (5) after scrolling up and the top one (2) after scrolling
    // down; 30h differs from the letters' 1Fh, so the fill shows.
    const int blank_row = c.function == 0x06 ? 5 : 2;
    EXPECT_EQ(pc_.attr(blank_row, 0), 0x30);
  }
}

TEST(VideoScroll, WindowPartOfARowLeavesTheRestAlone) {
  auto& pc_ = pc::ScriptedBackend::install();
  letter_rows();
  // The window starts at column 1, so column 0 must keep both letter and attribute.
  video(0x06, window(0, 0x70, 0, 1, 24, 79));
  EXPECT_EQ(pc_.ch(0, 0), 'A');
  EXPECT_EQ(pc_.attr(0, 1), 0x70);
  EXPECT_EQ(pc_.attr(0, 0), 0x1F);
}

TEST(BiosLog, KeepsEveryCallWithItsRegistersWhenAsked) {
  pc::MachineConfig config;
  config.log_bios_calls = true;
  pc::ScriptedBackend::install(config);
  pc::Regs at;
  at.dh = 3;
  at.dl = 9;
  video(0x02, at);
  video(0x03);
  const auto& log = pc::bios_log();
  // The entries are indexed below, so a wrong count has to stop the test here.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].intno, 0x10);
  EXPECT_EQ(log[0].in_ah, 0x02);
  EXPECT_EQ(log[0].in_dh, 3);
  EXPECT_EQ(log[1].out_dh, 3);
  EXPECT_EQ(log[1].out_dl, 9);
  pc::clear_bios_log();
  EXPECT_TRUE(pc::bios_log().empty());
}

TEST(BiosLog, EmptyUnlessAsked) {
  pc::ScriptedBackend::install();
  video(0x0F);
  EXPECT_TRUE(pc::bios_log().empty());
}

}  // namespace
