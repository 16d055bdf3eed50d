// The window's geometry, writing lines at the write row, clearing and one-line
// scrolling, and the message line with its "F1-HELP" mark.
#include <gtest/gtest.h>

#include <string>

#include "platform/backend.h"
#include "platform/pc.h"
#include "platform/scripted/scripted_backend.h"
#include "screen/bios_services.h"
#include "screen/char_classes.h"
#include "screen/color_table.h"
#include "screen/message_line.h"
#include "screen/screen_state.h"
#include "screen/text_writer.h"
#include "store/text_buffers.h"
#include "support/reader_scenario.h"
#include "window/window_geometry.h"
#include "window/window_state.h"

namespace {

// Three different values, so that an attribute check shows which color table entry was used.
constexpr std::uint8_t MAIN = 0x1E, HIGH = 0x4F, BOTTOM = 0x2A;

// These tests run without a document: lines are handed over as literals with positions the test
// picks. The backend is installed before anything is drawn, and BIOS calls are logged because one
// test needs to see that nothing was drawn.
class Geometry : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::MachineConfig config;
    config.log_bios_calls = true;
    backend = &pc::ScriptedBackend::install(config);
    lumo::init_char_class();
    lumo::color_table[lumo::ATTR_MAIN] = MAIN;
    lumo::color_table[lumo::ATTR_HIGHLIGHT] = HIGH;
    lumo::color_table[lumo::ATTR_BOTTOM_LINE] = BOTTOM;
  }
  void put_line(const char* text, lumo::textpos p) {
    lumo::put_doc_line(reinterpret_cast<const std::uint8_t*>(text), p);
  }
  pc::ScriptedBackend* backend = nullptr;
};

TEST_F(Geometry, StartsAsAnEmptyFullHeightWindow) {
  const lumo::window_view s = lumo::win_view;
  EXPECT_EQ(0, s.win_top);
  EXPECT_EQ(23, s.win_bottom);
  EXPECT_EQ(0, s.win_used);
  EXPECT_EQ(0, s.title_rows);
  EXPECT_EQ(0, s.cur_row);
  EXPECT_EQ(0, s.cur_col);
  // Both edges count as usable rows: 23 - 0 + 1 = 24. Row 24 below them belongs to the message
  // line.
  EXPECT_EQ(24, lumo::rows_left());
  EXPECT_EQ(0, lumo::get_top());
  EXPECT_EQ(0, lumo::get_bottom());
  EXPECT_EQ(0, lumo::get_home());
}

TEST_F(Geometry, TitleRowsMoveTheScrollingPartAndClearingSparesThem) {
  lumo::set_cursor(2, 0);
  lumo::scr_puts("title");
  lumo::set_title_rows(3);
  lumo::set_title_rows(3);  // the difference counts, not the number
  EXPECT_EQ(3, lumo::win_view.win_top);
  lumo::set_cursor(24, 0);
  lumo::scr_puts("message");
  lumo::win_clear();
  EXPECT_EQ(21, lumo::rows_left());
  // win_used includes the title rows, so a cleared window with three titles has 3 and not 0.
  EXPECT_EQ(3, lumo::win_view.win_used);
  EXPECT_EQ("title", backend->row_trimmed(2));
  EXPECT_EQ("message", backend->row_trimmed(24));
  EXPECT_EQ(MAIN, backend->attr(3, 0));
  EXPECT_EQ(MAIN, backend->attr(23, 79));
  EXPECT_EQ(3, backend->cursor_row());
  // win_goto takes a row within the scrolling part: 3 title rows + 4 = screen row 7, while
  // get_cur_row still reports 4. Of the 21 scrolling rows, 21 - 4 = 17 are left.
  lumo::win_goto(4, 7);
  EXPECT_EQ(7, backend->cursor_row());
  EXPECT_EQ(7, backend->cursor_col());
  EXPECT_EQ(4, lumo::get_cur_row());
  EXPECT_EQ(17, lumo::rows_left());
}

TEST_F(Geometry, PutDocLineWritesAtTheWriteRowAndRecordsThePositions) {
  lumo::set_title_rows(1);
  lumo::win_clear();
  // The line with the higher position is written first on purpose: top and bottom are the lowest
  // and highest positions shown, whatever the order of writing.
  put_line("second [line]\r\n", 250);
  put_line("first\r\n", 200);
  EXPECT_EQ("second  line", backend->row_trimmed(1));
  // The opening bracket takes column 7 as a blank, so column 8 is the first highlighted letter.
  EXPECT_EQ(HIGH, backend->attr(1, 8));
  EXPECT_EQ("first", backend->row_trimmed(2));
  EXPECT_EQ(200, lumo::get_top());
  EXPECT_EQ(250, lumo::get_bottom());
  EXPECT_EQ(2, lumo::get_cur_row());
  EXPECT_EQ(3, lumo::win_view.win_used);
  EXPECT_EQ(3, backend->cursor_row());
  EXPECT_EQ(0, backend->cursor_col());
  EXPECT_EQ(1, lumo::on_screen(200));
  EXPECT_EQ(1, lumo::on_screen(250));
  EXPECT_EQ(0, lumo::on_screen(251));
  lumo::set_home(200);
  EXPECT_EQ(1, lumo::at_home());
}

TEST_F(Geometry, WideLinesAreClippedAtColumn79) {
  lumo::win_clear();
  // The text is 83 characters long. Columns 78 and 79 take "b" and "c", and the rest is dropped
  // without wrapping, so the next line still goes to row 1.
  const std::string wide = std::string(78, 'a') + "bcdef\n";
  put_line(wide.c_str(), 101);
  EXPECT_EQ(std::string(78, 'a') + "bc", backend->row_text(0));
  EXPECT_EQ("", backend->row_trimmed(1));
  put_line("next\n", 200);
  EXPECT_EQ("next", backend->row_trimmed(1));
}

TEST_F(Geometry, AnEscapedLineEndStillEndsTheLine) {
  lumo::win_clear();
  // The line's LF is followed by the next line in the same buffer.
  put_line("ab\\\nNEXT\n", 101);
  put_line("cd\\\r\nNEXT\n", 106);
  EXPECT_EQ("ab\\", backend->row_trimmed(0));
  EXPECT_EQ("cd\\", backend->row_trimmed(1));
  EXPECT_EQ(2, lumo::get_cur_row());
}

TEST_F(Geometry, BarIndexLinesEndAtTheBar) {
  lumo::win_clear();
  // Ending at the bar is a mode that lasts until it is switched off, so the second line, written
  // after that, keeps its bar.
  lumo::bar_end_on();
  put_line("Chapter one|chap1.txt\r\n", 101);
  lumo::bar_end_off();
  put_line("a|b\r\n", 130);
  EXPECT_EQ("Chapter one", backend->row_trimmed(0));
  EXPECT_EQ("a|b", backend->row_trimmed(1));
}

TEST_F(Geometry, WithNoRowLeftNothingIsWrittenOrRecorded) {
  lumo::set_title_rows(3);
  lumo::win_clear();
  // Each text is 5 bytes long, so the positions follow on from one another, and 21 lines use up
  // what three title rows leave.
  for (int i = 0; i < 21; ++i) put_line("line\n", 101 + 5 * i);
  ASSERT_EQ(0, lumo::rows_left());
  lumo::set_cursor(24, 0);
  lumo::scr_puts("message");
  const lumo::textpos bottom = lumo::get_bottom();
  // The write row is now 21 within the window, which is screen row 3 + 21 = 24. Without the check
  // for a free row the next line would overwrite the message.
  lumo::win_goto(lumo::get_cur_row(), 0);
  put_line("overflow\n", 500);
  EXPECT_EQ("message", backend->row_trimmed(24));
  EXPECT_EQ(bottom, lumo::get_bottom());
  EXPECT_EQ(24, lumo::win_view.win_used);
  EXPECT_EQ(0, lumo::rows_left());
}

TEST_F(Geometry, MessageHomeLeavesTheCursorAtColumn1) {
  lumo::msg_home();
  EXPECT_EQ(24, backend->cursor_row());
  EXPECT_EQ(1, backend->cursor_col());
  EXPECT_EQ(BOTTOM, backend->attr(24, 0));
}

TEST_F(Geometry, FirstEmptyMessageDrawsTheHelpMarkAndASecondDrawsNothing) {
  lumo::show_message("");
  EXPECT_EQ(std::string(72, ' ') + "F1-HELP ", backend->row_text(24));
  for (int col = 0; col < 80; ++col) EXPECT_EQ(BOTTOM, backend->attr(24, col)) << col;
  EXPECT_EQ(1, lumo::msg_empty);
  // The log is emptied so that it holds the second call alone. With msg_empty already set, that
  // call must not reach the BIOS at all.
  pc::clear_bios_log();
  lumo::show_message("");
  EXPECT_TRUE(pc::bios_log().empty());
}

TEST_F(Geometry, EmptyMessageAfterATextBlanksItAndRedrawsTheMark) {
  // The text starts at column 1, so 79 characters reach column 79 and hide the mark. msg_empty
  // then has to be 0, or the next empty message would be skipped.
  lumo::show_message(std::string(79, 'm').c_str());  // covers the mark
  EXPECT_EQ(" " + std::string(79, 'm'), backend->row_text(24));
  EXPECT_EQ(0, lumo::msg_empty);
  lumo::show_message("");
  EXPECT_EQ(std::string(72, ' ') + "F1-HELP ", backend->row_text(24));
}

TEST_F(Geometry, MessageOf71CharactersEndsJustBeforeTheMark) {
  const std::string text(71, 'x');
  // The text fills columns 1 to 71 and the mark starts at 72. The cursor stays right after the
  // text, not after the mark.
  lumo::show_message(text.c_str());
  EXPECT_EQ(" " + text + "F1-HELP ", backend->row_text(24));
  EXPECT_EQ(72, backend->cursor_col());
}

TEST_F(Geometry, MessagesUseTheWriterCodesAndNeverRunPastTheRow) {
  lumo::show_message("Press [Y] to go\r\nmore");
  EXPECT_EQ(" Press  Y  to go", backend->row_text(24).substr(0, 16));
  // Column 8 holds the "Y". On the message line the brackets turn into blanks, but the letter
  // keeps the line's own color instead of the highlight.
  EXPECT_EQ(BOTTOM, backend->attr(24, 8));
  // 25 rows of 80 cells at 2 bytes each make 4000. Of the 120 characters, 79 fit from column 1 on,
  // and the marker byte shows that the others are dropped.
  pc::pokeb(pc::COLOR_SEG, 4000, 'S');  // the first byte after the screen's last row
  lumo::show_message(std::string(120, 'z').c_str());
  EXPECT_EQ('S', pc::peekb(pc::COLOR_SEG, 4000));
  EXPECT_EQ('z', backend->ch(24, 79));
}

// Scenarios on a real document: the lines' positions come from the text buffers.
TEST(GeometryOnText, ScrollDownWhenTheTextEndsAboveTheLastRow) {
  testing_support::ReaderScenario s("short", [](authoring::Volume& v) {
    testing_support::add_lines(v.add("short"), testing_support::numbered("line ", 1, 5));
  });
  const lumo::textpos bottom = lumo::get_bottom();
  ASSERT_EQ("line 5", s.row(4));
  EXPECT_EQ(1, lumo::at_end());
  lumo::win_scroll_down();
  EXPECT_EQ(bottom, lumo::get_bottom());
  EXPECT_EQ("", s.row(0));
  EXPECT_EQ("line 1", s.row(1));
  EXPECT_EQ("line 5", s.row(5));
  EXPECT_EQ(0, lumo::get_cur_row());
}

TEST(GeometryOnText, ScrollingAFullWindowDropsAndTakesLines) {
  testing_support::ReaderScenario s("long", [](authoring::Volume& v) {
    testing_support::add_lines(v.add("long"), testing_support::numbered("line ", 1, 30));
  });
  ASSERT_EQ("line 24", s.row(23));
  EXPECT_EQ(0, lumo::at_end());
  const lumo::textpos top = lumo::get_top();
  const lumo::textpos bottom = lumo::get_bottom();
  lumo::win_scroll_up();
  EXPECT_EQ(lumo::next_line(top), lumo::get_top());
  EXPECT_EQ(23, lumo::get_cur_row());
  EXPECT_EQ(23, lumo::win_view.win_used);
  EXPECT_EQ("line 2", s.row(0));
  EXPECT_EQ("", s.row(23));
  lumo::show_line(lumo::next_line(bottom));  // the caller draws the new bottom line
  EXPECT_EQ("line 25", s.row(23));
  EXPECT_EQ(lumo::next_line(bottom), lumo::get_bottom());

  lumo::win_scroll_down();
  EXPECT_EQ(bottom, lumo::get_bottom());
  EXPECT_EQ(23, lumo::win_view.win_used);
  EXPECT_EQ("", s.row(0));
  EXPECT_EQ("line 24", s.row(23));
  lumo::show_line(lumo::prev_line(lumo::get_top()));  // and here the new top line
  EXPECT_EQ(top, lumo::get_top());
  EXPECT_EQ("line 1", s.row(0));
  EXPECT_EQ(24, lumo::win_view.win_used);
}

TEST(GeometryOnText, RowsOfLinesWithThreeTitleRows) {
  testing_support::ReaderScenario s("titled", [](authoring::Volume& v) {
    auto& doc = v.add("titled");
    testing_support::add_lines(doc, {"[Title one]", "[Title two]", "[Title three]"});
    testing_support::add_lines(doc, testing_support::numbered("body ", 1, 40));
  });
  ASSERT_EQ(3, lumo::win_view.win_top);
  ASSERT_EQ("body 1", s.row(3));
  // The result counts from the first scrolling row, not from the top of the screen: the top line
  // is in screen row 3 and gives 0, the bottom line gives 20. Positions outside that part give -1.
  EXPECT_EQ(0, lumo::screen_row_of(lumo::get_top()));
  const lumo::textpos second = lumo::next_line(lumo::get_top());
  EXPECT_EQ(1, lumo::screen_row_of(second));
  EXPECT_EQ(20, lumo::screen_row_of(lumo::get_bottom()));
  EXPECT_EQ(-1, lumo::screen_row_of(lumo::next_line(lumo::get_bottom())));
  EXPECT_EQ(-1, lumo::screen_row_of(lumo::prev_line(lumo::get_top())));
  EXPECT_EQ(-1, lumo::screen_row_of(0));
  lumo::win_clear();
  EXPECT_EQ(21, lumo::rows_left());
}

TEST(GeometryOnText, AtEndWhenTheLastLineIsOnTheLastRow) {
  testing_support::ReaderScenario s("exact", [](authoring::Volume& v) {
    testing_support::add_lines(v.add("exact"), testing_support::numbered("line ", 1, 24));
  });
  ASSERT_EQ("line 24", s.row(23));
  // With 24 lines the last one fits exactly, so a full window can also be at the end.
  EXPECT_EQ(1, lumo::at_end());
}

}  // namespace
