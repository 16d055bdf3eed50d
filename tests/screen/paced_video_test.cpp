// Pacing of video memory writes and moves to the colour adapter's retraces, the
// one-row scrolls in both directions, and attribute painting.
#include <gtest/gtest.h>

#include <string>

#include "platform/backend.h"
#include "platform/pc.h"
#include "platform/scripted/scripted_backend.h"
#include "screen/bios_services.h"
#include "screen/char_classes.h"
#include "screen/color_table.h"
#include "screen/paced_video.h"
#include "screen/screen_state.h"
#include "screen/screen_writer.h"
#include "screen/text_writer.h"
#include "settings/settings_state.h"
#include "window/area_marks.h"
#include "window/window_geometry.h"

namespace {

// Differs from the 07h that fill_rows writes, so a cell blanked by a scroll can be told from one
// that was merely left alone.
constexpr std::uint8_t MAIN = 0x1E;

class PacedVideo : public ::testing::Test {
 protected:
  void SetUp() override {
    backend = &pc::ScriptedBackend::install();
    lumo::init_char_class();
    lumo::color_table[lumo::ATTR_MAIN] = MAIN;
  }
  // Row r shows "row r" followed by blanks, in attribute 07h.
  void fill_rows() {
    // Each row carries its own number, so after a move the text on a row tells which row it came
    // from.
    for (int row = 0; row < 25; ++row) {
      const std::string text = "row " + std::to_string(row);
      // The last argument, 1, asks for a write without waiting, so the preparation does not depend
      // on the pacing under test.
      lumo::write_cells(pc::COLOR_SEG, row, 0, static_cast<std::uint16_t>(text.size()),
                        text.c_str(), 0x07, 1);
    }
    // Unpaced writes count as accesses during display, so without this reset the checks for zero
    // during_display would see the preparation too.
    pc::clear_retrace_stats();
  }
  // Points at the machine install() returned by reference; the fixture does not own it and frees
  // nothing.
  pc::ScriptedBackend* backend = nullptr;
};

// 401 cells make one burst of 400 in a vertical retrace, and the single cell left over goes out in
// a horizontal one.
TEST_F(PacedVideo, CellWritesTakeOneVerticalRetracePer400AndAHorizontalForOne) {
  const std::string cells(401, 'x');
  lumo::write_cells(pc::COLOR_SEG, 0, 0, 401, cells.c_str(), 0x07, 0);
  pc::RetraceStats s = pc::retrace_stats();
  EXPECT_EQ(1, s.vertical);
  EXPECT_EQ(1, s.horizontal);
  EXPECT_EQ(0, s.during_display);
  EXPECT_EQ('x', backend->ch(5, 0));  // cell 400 lies in row 5
  EXPECT_EQ(' ', backend->ch(5, 1));

  pc::clear_retrace_stats();
  // A lone cell does not wait for a vertical retrace at all.
  lumo::write_cells(pc::COLOR_SEG, 10, 0, 1, "y", 0x07, 0);
  s = pc::retrace_stats();
  EXPECT_EQ(0, s.vertical);
  EXPECT_EQ(1, s.horizontal);

  pc::clear_retrace_stats();
  // 800 is exactly two bursts, so no remainder may cost a third wait.
  const std::string two_bursts(800, 'z');
  lumo::write_cells(pc::COLOR_SEG, 10, 0, 800, two_bursts.c_str(), 0x07, 0);
  EXPECT_EQ(2, pc::retrace_stats().vertical);
}

// The 401 attributes end at row 5, column 0 (5 * 80 = 400), so column 1 of that row must keep 07h.
// Row 3 lies inside the painted span and must still show its text.
TEST_F(PacedVideo, AttributeWritesArePacedAlikeAndKeepTheCharacters) {
  fill_rows();
  lumo::write_attrs(pc::COLOR_SEG, 0, 0, 401, 0x5A, 0);
  const pc::RetraceStats s = pc::retrace_stats();
  EXPECT_EQ(1, s.vertical);
  EXPECT_EQ(1, s.horizontal);
  EXPECT_EQ(0, s.during_display);
  EXPECT_EQ("row 3", backend->row_trimmed(3));
  EXPECT_EQ(0x5A, backend->attr(5, 0));
  EXPECT_EQ(0x07, backend->attr(5, 1));
}

TEST_F(PacedVideo, FastOrMonochromeWritesDoNotWait) {
  const std::string cells(401, 'x');
  lumo::write_cells(pc::COLOR_SEG, 0, 0, 401, cells.c_str(), 0x07, 1);
  lumo::write_attrs(pc::COLOR_SEG, 0, 0, 401, 0x70, 1);
  const pc::RetraceStats s = pc::retrace_stats();
  EXPECT_EQ(0, s.vertical + s.horizontal);
  // Shows that the accesses really were made and counted while the beam was drawing; zero retraces
  // alone would also fit a write that did nothing.
  EXPECT_GT(s.during_display, 0);
  EXPECT_EQ(0x70, backend->attr(5, 0));

  // The monochrome adapter's memory at B000h is never paced, without the -r option too.
  // Its accesses count in no retrace, but a wait would poll the status port, and the
  // port's beam moves only when polled: after writes that never wait, the port goes on
  // exactly as on a machine that has just started.
  auto port_reads_after = [&cells](bool write) {
    pc::MachineConfig mono;
    mono.adapter = pc::Adapter::mono;
    mono.initial_mode = 7;
    auto& mono_pc = pc::ScriptedBackend::install(mono);
    if (write) {
      // The last argument is 0, which paces a write to the colour segment, so here the segment
      // alone must rule out the wait.
      lumo::write_cells(pc::MONO_SEG, 0, 0, 401, cells.c_str(), 0x07, 0);
      lumo::write_attrs(pc::MONO_SEG, 0, 0, 1, 0x70, 0);
      // Without these two checks, writes that never reached memory would pass the port comparison
      // as well.
      EXPECT_EQ('x', mono_pc.ch(5, 0));
      EXPECT_EQ(0x70, mono_pc.attr(0, 0));
    }
    std::string reads;
    // Each status value is added to the character '0', so the 60 reads form one string that can be
    // compared in a single step.
    for (int i = 0; i < 60; ++i) reads += static_cast<char>('0' + pc::inportb(pc::CRT_STATUS_PORT));
    return reads;
  };
  // The run without writes is the control: one extra poll made by a write would shift the port's
  // sequence against it.
  EXPECT_EQ(port_reads_after(true), port_reads_after(false));
}

TEST_F(PacedVideo, ScrollUpMovesThePacedBlockAndBlanksTheLastRow) {
  fill_rows();
  // Rows 1 to 23 move up by one, 23 * 160 = 3680 bytes, and row 23 is then blanked. Seven passes
  // take 3500 bytes, with 7 * 100 trickled bytes at one horizontal retrace each.
  lumo::scroll_lines(0, 23, 0);
  const pc::RetraceStats s = pc::retrace_stats();
  // 3680 bytes: seven bursts of 400 each with 100 trickled bytes, 180 in a last burst;
  // the blank row is one more paced write.
  EXPECT_EQ(9, s.vertical);
  EXPECT_EQ(700, s.horizontal);
  EXPECT_EQ(0, s.during_display);
  EXPECT_EQ("row 1", backend->row_trimmed(0));
  EXPECT_EQ("row 23", backend->row_trimmed(22));
  EXPECT_EQ("", backend->row_trimmed(23));
  EXPECT_EQ(MAIN, backend->attr(23, 0));
  EXPECT_EQ(MAIN, backend->attr(23, 79));
  EXPECT_EQ("row 24", backend->row_trimmed(24));
  // The colour path leaves the cursor at the start of the row it blanked, whereas the monochrome
  // path leaves it alone.
  EXPECT_EQ(23, backend->cursor_row());
  EXPECT_EQ(0, backend->cursor_col());
}

// Traced for 960 bytes: one pass takes 500, the 460 left are more than 400 and need a burst of
// 400, and the last 60 go in another burst. That makes 3 vertical and 100 horizontal retraces.
TEST_F(PacedVideo, MovesBurstAndTrickleThenFinishInAtMostTwoMoreBursts) {
  // Bytes moved, then the vertical and horizontal retraces the move takes: a pass of
  // 400 + 100 while at least 500 remain, a burst of 400 if more than 400 are left, and
  // the rest in one last burst.
  struct Case {
    std::uint16_t bytes;
    long vertical, horizontal;
  } cases[] = {{160, 1, 0}, {400, 1, 0}, {480, 2, 0}, {500, 1, 100},
               {640, 2, 100}, {960, 3, 100}, {1000, 2, 200}};
  for (const Case& c : cases) {
    fill_rows();
    const auto rows = static_cast<int>(c.bytes / 160);
    // The destination comes first, then the source: bytes from offset 160, the start of row 1, go
    // to offset 0.
    lumo::move_cells(pc::COLOR_SEG, 0, pc::COLOR_SEG, 160, c.bytes);
    const pc::RetraceStats s = pc::retrace_stats();
    EXPECT_EQ(c.vertical, s.vertical) << c.bytes;
    EXPECT_EQ(c.horizontal, s.horizontal) << c.bytes;
    EXPECT_EQ(0, s.during_display) << c.bytes;
    // A row is 80 cells of two bytes, so only multiples of 160 end on a row boundary where whole
    // rows can be compared. The last source row is not overwritten, so its text stands twice:
    // after 480 bytes, rows 2 and 3 both show "row 3".
    if (c.bytes % 160 == 0) {
      EXPECT_EQ("row " + std::to_string(rows), backend->row_trimmed(rows - 1)) << c.bytes;
      EXPECT_EQ("row " + std::to_string(rows), backend->row_trimmed(rows)) << c.bytes;
    }
  }
}

TEST_F(PacedVideo, FastVideoStillPacesTheScrollMove) {
  lumo::fast_video = 1;
  fill_rows();
  lumo::scroll_lines(0, 23, 0);
  const pc::RetraceStats s = pc::retrace_stats();
  // Seven full passes and the last burst of 180 bytes still wait; only the write of the blank row
  // follows fast_video.
  EXPECT_EQ(8, s.vertical);  // the blank row no longer waits
  EXPECT_EQ(700, s.horizontal);
}

// Rows 3 to 22 move onto rows 4 to 23, so source and destination overlap. A forward copy would
// overwrite row 4 before reading it and repeat row 3 all the way down, which is why every row of
// the band is compared.
TEST_F(PacedVideo, ScrollDownMovesBackwardsWithoutSmearing) {
  fill_rows();
  lumo::scroll_lines(3, 23, 1);
  EXPECT_EQ("row 2", backend->row_trimmed(2));
  EXPECT_EQ("", backend->row_trimmed(3));
  EXPECT_EQ(MAIN, backend->attr(3, 0));
  for (int row = 4; row <= 23; ++row)
    EXPECT_EQ("row " + std::to_string(row - 1), backend->row_trimmed(row));
  EXPECT_EQ("row 24", backend->row_trimmed(24));
  EXPECT_EQ(3, backend->cursor_row());
  EXPECT_EQ(0, backend->cursor_col());
  EXPECT_EQ(0, pc::retrace_stats().during_display);
}

// A band of one row has nothing to move, and a move of zero bytes must not cost a retrace. The one
// vertical retrace belongs to the 80 blank cells.
TEST_F(PacedVideo, ScrollOfOneRowOnlyBlanksIt) {
  fill_rows();
  lumo::scroll_lines(5, 5, 0);
  EXPECT_EQ("row 4", backend->row_trimmed(4));
  EXPECT_EQ("", backend->row_trimmed(5));
  EXPECT_EQ("row 6", backend->row_trimmed(6));
  const pc::RetraceStats s = pc::retrace_stats();
  EXPECT_EQ(1, s.vertical);
  EXPECT_EQ(0, s.horizontal);
}

// For columns 10 to 5 the count would be 5 - 10 + 1 = -4, which is 65532 in 16 bits.
TEST_F(PacedVideo, AReversedRectangleOrBandTouchesNothing) {
  fill_rows();
  // A position away from column 0, so that a scroll which did nothing but place the cursor would
  // be noticed.
  lumo::set_cursor(10, 7);
  const std::string before = backend->screen_text();
  std::string attrs_before;
  for (int row = 0; row < 25; ++row) attrs_before += backend->attr_row(row);
  // A count of last - first + 1 below zero would wrap to a huge 16-bit count.
  lumo::paint_attr(2, 10, 2, 5, 0x47);
  lumo::scroll_lines(6, 5, 0);
  lumo::scroll_lines(6, 5, 1);
  std::string attrs_after;
  for (int row = 0; row < 25; ++row) attrs_after += backend->attr_row(row);
  EXPECT_EQ(before, backend->screen_text());
  EXPECT_EQ(attrs_before, attrs_after);
  EXPECT_EQ(10, backend->cursor_row());
  EXPECT_EQ(7, backend->cursor_col());
}

TEST(MonochromeScroll, UsesTheOneLineBiosScrollAndLeavesTheCursor) {
  pc::MachineConfig config;
  config.adapter = pc::Adapter::mono;
  config.initial_mode = 7;
  config.log_bios_calls = true;
  auto& backend = pc::ScriptedBackend::install(config);
  lumo::init_char_class();
  lumo::color_table[lumo::ATTR_MAIN] = MAIN;
  lumo::set_cursor(0, 0);
  lumo::scr_puts("top");
  lumo::set_cursor(1, 0);
  lumo::scr_puts("next");
  lumo::set_cursor(10, 7);
  // The set_cursor calls above are interrupts as well; cleared here, the log must hold the one
  // scroll call and no cursor call after it.
  pc::clear_bios_log();
  lumo::scroll_lines(0, 23, 0);
  ASSERT_EQ(1u, pc::bios_log().size());
  const pc::BiosCall& call = pc::bios_log()[0];
  EXPECT_EQ(0x10, call.intno);
  EXPECT_EQ(0x06, call.in_ah);
  EXPECT_EQ(1, call.in_al);
  EXPECT_EQ(MAIN, call.in_bh);
  EXPECT_EQ(23, call.in_dh);
  EXPECT_EQ("next", backend.row_trimmed(0));
  EXPECT_EQ(10, backend.cursor_row());
  EXPECT_EQ(7, backend.cursor_col());
}

TEST_F(PacedVideo, PaintingChangesAttributesOfTheRectangleOnly) {
  fill_rows();
  lumo::paint_attr(2, 1, 3, 4, 0x47);
  for (int row = 1; row <= 4; ++row)
    for (int col = 0; col <= 5; ++col) {
      // Both corners belong to the rectangle. The loops go one row and one column past each side,
      // so painting too far in any direction shows.
      const bool inside = row >= 2 && row <= 3 && col >= 1 && col <= 4;
      EXPECT_EQ(inside ? 0x47 : 0x07, backend->attr(row, col)) << row << "," << col;
    }
  EXPECT_EQ("row 2", backend->row_trimmed(2));
}

TEST_F(PacedVideo, SelectionMarksCountRowsFromTheWindowTop) {
  fill_rows();
  lumo::color_table[lumo::ATTR_SELECT] = 0x3B;
  lumo::set_title_rows(3);
  // Rows 0 and 1 of the area are counted below the three title rows, so they are screen rows 3 and
  // 4, while columns are taken as they are.
  lumo::highlight_area(0, 2, 1, 4);
  EXPECT_EQ(0x3B, backend->attr(3, 2));
  EXPECT_EQ(0x3B, backend->attr(4, 4));
  EXPECT_EQ(0x07, backend->attr(0, 2));
  EXPECT_EQ(0x07, backend->attr(5, 2));
  // Unmarking paints the main colour instead of bringing back the 07h that stood there before the
  // marking.
  lumo::unhighlight_area(0, 2, 1, 4);
  EXPECT_EQ(MAIN, backend->attr(3, 2));
  EXPECT_EQ(MAIN, backend->attr(4, 4));
  EXPECT_EQ("row 3", backend->row_trimmed(3));
}

}  // namespace
