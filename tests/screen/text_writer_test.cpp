// The inline-code text writer: runs, brackets, escapes, backspace, blanks, the end
// bytes, the bar, the message line's colour, and the byte after the text's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/pc.h"
#include "platform/scripted/scripted_backend.h"
#include "screen/bios_services.h"
#include "screen/char_classes.h"
#include "screen/color_table.h"
#include "screen/screen_state.h"
#include "screen/screen_writer.h"
#include "screen/text_writer.h"
#include "window/window_geometry.h"

namespace {

// Three different values, none of them the 07h of an untouched cell, so an attribute read back
// tells which table entry was used.
constexpr std::uint8_t MAIN = 0x1E, HIGH = 0x4F, BOTTOM = 0x2A;

class TextWriter : public ::testing::Test {
 protected:
  void SetUp() override {
    backend = &pc::ScriptedBackend::install();
    lumo::init_char_class();
    lumo::color_table[lumo::ATTR_MAIN] = MAIN;
    lumo::color_table[lumo::ATTR_HIGHLIGHT] = HIGH;
    lumo::color_table[lumo::ATTR_BOTTOM_LINE] = BOTTOM;
  }
  // Writes at (row, col) and returns the 10 cells from col as text.
  std::string write_at(int row, int col, const char* text) {
    // The cursor stays where the writer left it, so a test can check it right after this call.
    lumo::set_cursor(row, col);
    lumo::scr_puts(text);
    // Ten cells are more than the short texts fill, so the trailing blanks in the expected strings
    // also show that nothing was written beyond the text.
    return backend->row_text(row).substr(static_cast<std::size_t>(col), 10);
  }
  pc::ScriptedBackend* backend = nullptr;
};

// Each bracket takes up a cell and is drawn as a blank in the highlight colour, so six bytes fill
// columns 10 to 15 and the cursor ends in column 16.
TEST_F(TextWriter, BracketsHighlightAndShowAsBlanks) {
  EXPECT_EQ("a bc d    ", write_at(5, 10, "a[bc]d"));
  const std::uint8_t expected[] = {MAIN, HIGH, HIGH, HIGH, HIGH, MAIN};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(expected[i], backend->attr(5, 10 + i)) << "column " << 10 + i;
  EXPECT_EQ(0x07, backend->attr(5, 16));
  EXPECT_EQ(5, backend->cursor_row());
  EXPECT_EQ(16, backend->cursor_col());
}

TEST_F(TextWriter, BackspaceStepsBackAndBlanksTheCell) {
  // The 'b' in column 1 is blanked and 'c' takes its place, so the cursor ends in column 2, not 4.
  EXPECT_EQ("ac        ", write_at(2, 0, "ab\bc"));
  EXPECT_EQ(2, backend->cursor_col());
  EXPECT_EQ("a         ", write_at(3, 0, "ab\b"));
  EXPECT_EQ(1, backend->cursor_col());  // the cursor stays on the blanked cell
}

TEST_F(TextWriter, BackspaceInColumnZeroDoesNothing) {
  // Row 1, column 79 is the cell just before row 2, column 0 in video memory. A backspace that
  // stepped back by address would erase the 'Q' placed there.
  lumo::set_cursor(1, 79);
  lumo::scr_puts("Q");
  EXPECT_EQ("X         ", write_at(2, 0, "\bX"));
  EXPECT_EQ('Q', backend->ch(1, 79));
}

TEST_F(TextWriter, EscapeShowsTheNextByteAsItself) {
  EXPECT_EQ("[x\\]      ", write_at(4, 0, "\\[x\\\\\\]"));
  // An escaped bracket must not switch the highlight on either, so all four cells keep the main
  // colour.
  for (int col = 0; col < 4; ++col) EXPECT_EQ(MAIN, backend->attr(4, col));
  EXPECT_EQ(4, backend->cursor_col());
}

TEST_F(TextWriter, TrailingBackslashShowsItselfAndReadsNoFurther) {
  // The byte after the NUL must never be looked at: 'Z' would show if it were.
  const char text[] = {'a', 'b', '\\', '\0', 'Z', '\0'};
  // Normally a backslash takes the byte after it as text; when that byte is the NUL, the backslash
  // itself is shown and the text ends there.
  EXPECT_EQ("ab\\       ", write_at(6, 0, text));
  EXPECT_EQ(3, backend->cursor_col());
}

TEST_F(TextWriter, EndBytesStopTheText) {
  EXPECT_EQ("ab        ", write_at(7, 0, "ab\rcd"));
  EXPECT_EQ("ab        ", write_at(8, 0, "ab\ncd"));
  EXPECT_EQ("ab|cd     ", write_at(9, 0, "ab|cd"));
  // The setting holds for every later call until it is switched off, so it is turned off again
  // below before the bar is tried as plain text.
  lumo::bar_end_on();
  EXPECT_EQ("ab        ", write_at(10, 0, "ab|cd"));
  EXPECT_EQ("a|b       ", write_at(11, 0, "a\\|b"));  // an escaped bar still shows
  lumo::bar_end_off();
  EXPECT_EQ("ab|cd     ", write_at(12, 0, "ab|cd"));
}

TEST_F(TextWriter, BlankBytesAndGlyphs) {
  // Bytes 1Eh and FAh show as blanks, while 1Bh, 80h and FFh reach the screen as glyphs. The
  // literal is split because a hex escape takes every hex digit that follows, so the 'b' would
  // otherwise join the FAh.
  EXPECT_EQ("a  b\x1b\x80\xff   ", write_at(13, 0, "a\x1e\xfa" "b\x1b\x80\xff"));
}

TEST_F(TextWriter, MessageLineUsesTheBottomLineColourThroughout) {
  // Brackets still cost a cell each here, but the highlight colour gives way to the bottom line's
  // on row 24.
  EXPECT_EQ("a b c     ", write_at(24, 0, "a[b]c"));
  for (int col = 0; col < 5; ++col) EXPECT_EQ(BOTTOM, backend->attr(24, col)) << col;
}

// Rows are screen rows: row 1 lies within the three title rows and still gets the window's
// colours. On row 24 the kind of text makes no difference.
TEST_F(TextWriter, TitleRowsTakeTheWindowColoursAndOnlyRowsBelowTheWindowTheBottomLine) {
  lumo::set_title_rows(3);
  struct Case {
    int row;
    lumo::text_kind_t kind;
    std::uint8_t attr;
  } cases[] = {{1, lumo::KIND_NORMAL, MAIN},   {1, lumo::KIND_HIGHLIGHT, HIGH},
               {23, lumo::KIND_HIGHLIGHT, HIGH}, {24, lumo::KIND_NORMAL, BOTTOM},
               {24, lumo::KIND_HIGHLIGHT, BOTTOM}};
  for (const Case& c : cases) EXPECT_EQ(c.attr, lumo::choose_attr(c.row, c.kind)) << c.row;
}

TEST_F(TextWriter, HighlightNeverCarriesOverToTheNextCall) {
  // The bracket is left open on purpose: the next scr_puts goes on in column 2 and must start in
  // the main colour.
  write_at(14, 0, "[a");
  lumo::scr_puts("b");
  EXPECT_EQ(HIGH, backend->attr(14, 1));
  EXPECT_EQ(MAIN, backend->attr(14, 2));
}

TEST_F(TextWriter, PutcAppliesTheClassesToItsOneCharacter) {
  lumo::set_cursor(15, 0);
  // A backslash passed alone has no following byte to escape, so it shows in column 3. After the
  // backspace 'z' lands in that same column, and the cursor ends in column 4.
  for (int c : {'x', '[', 'y', '\\', '\b', '\r', 'z'}) lumo::scr_putc(c);
  // x, a highlighted blank, y normal (each call starts normal), a backslash erased by
  // the backspace, nothing for CR, then z in the erased cell.
  EXPECT_EQ("x yz      ", backend->row_text(15).substr(0, 10));
  EXPECT_EQ(HIGH, backend->attr(15, 1));
  EXPECT_EQ(MAIN, backend->attr(15, 2));
  EXPECT_EQ(4, backend->cursor_col());
}

TEST_F(TextWriter, ClippedWriteStopsAtItsLastColumnAndLength) {
  const std::string wide(85, 'w');
  lumo::set_cursor(16, 0);
  // The limit is the last column that may be written, inclusive: 85 characters from column 0 fill
  // columns 0 to 79, and the other five are dropped instead of wrapping to row 17.
  lumo::scr_puts_clipped(wide.c_str(), wide.size(), 79);
  EXPECT_EQ(std::string(80, 'w'), backend->row_text(16));
  EXPECT_EQ("", backend->row_trimmed(17));
  lumo::set_cursor(18, 0);
  lumo::scr_puts_clipped("abc\\", 4, 79);  // length ends the text after the backslash
  EXPECT_EQ("abc\\", backend->row_trimmed(18));
  // Four cells are left, columns 76 to 79. They take 'a', a blank, 'b' and a blank, so the
  // brackets count against the limit and "cd" is cut off.
  lumo::set_cursor(19, 76);
  lumo::scr_puts_clipped("a[b]cd", 6, 79);
  EXPECT_EQ(" a b ", backend->row_text(19).substr(75, 5));
  EXPECT_EQ("", backend->row_trimmed(20));
}

TEST_F(TextWriter, PutTextWritesBytesWithoutLookingAtClasses) {
  lumo::set_cursor(20, 0);
  // Takes row, column and byte count, then writes the bytes as they are: the CR does not end the
  // text and the brackets appear as characters. Position comes from the arguments, so the cursor
  // is neither used nor moved.
  lumo::put_text(20, 3, 4, "[\\\r]", lumo::KIND_HIGHLIGHT);
  EXPECT_EQ("[\\\r]", backend->row_text(20).substr(3, 4));
  EXPECT_EQ(HIGH, backend->attr(20, 3));
  EXPECT_EQ(0, backend->cursor_col());  // the cursor does not move
}

// A character that is itself an end byte is still found where it ends the text, as with the bar in
// "ab|" while the bar ends texts, or CR in "ab\rc". The match is therefore tried before the end
// test.
TEST(ContainsBeforeEnd, FindsTheCharacterOnlyBeforeTheFirstEndByte) {
  pc::ScriptedBackend::install();
  lumo::init_char_class();
  struct Case {
    int c;
    const char* text;
    bool bar_ends;
    int expected;
  } cases[] = {
      {'|', "ab|cd", false, 1}, {'|', "ab\r|cd", false, 0}, {'|', "ab\n|", false, 0},
      {'|', "abcd", false, 0},  {'|', "ab|", true, 1},      {'\r', "ab\rc", false, 1},
      {'x', "", false, 0},
  };
  for (const Case& c : cases) {
    // Set explicitly in both directions, because the mode chosen for one case would otherwise
    // carry over to the next.
    if (c.bar_ends) {
      lumo::bar_end_on();
    } else {
      lumo::bar_end_off();
    }
    EXPECT_EQ(c.expected, lumo::contains_before_end(c.c, c.text)) << c.text;
  }
}

TEST(ScreenSegment, MonochromeWritesGoToB000) {
  // The lambda is called on the spot, which lets the adapter and mode be set inside the install
  // expression.
  auto& backend = pc::ScriptedBackend::install([] {
    pc::MachineConfig config;
    config.adapter = pc::Adapter::mono;
    config.initial_mode = 7;
    return config;
  }());
  lumo::init_char_class();
  lumo::set_cursor(0, 0);
  lumo::scr_puts("mono");
  EXPECT_EQ(pc::MONO_SEG, lumo::screen_seg);
  EXPECT_EQ("mono", backend.row_trimmed(0));
  // Read straight from segment B000h at offset 0, so the check does not go through the writer's
  // own choice of segment.
  EXPECT_EQ('m', pc::peekb(pc::MONO_SEG, 0));
}

}  // namespace

// The skip may pass only bytes the class table calls plain, whether or not the bar ends
// texts, wherever the byte stands in the span.
TEST(SkipSurelyPlain, NeverPassesAByteThatMayNotBePlain) {
  lumo::init_char_class();
  // The class table changes with the bar setting, so the byte is looked up once in each mode. A
  // bar is plain in only one of them and thus counts as not plain; NUL is ruled out whatever its
  // class. The bar setting is off when this returns.
  auto plain_in_both_modes = [](unsigned char b) {
    lumo::bar_end_on();
    const bool with_bar = lumo::char_class[b] == lumo::CLASS_PLAIN && b != 0;
    lumo::bar_end_off();
    return with_bar && lumo::char_class[b] == lumo::CLASS_PLAIN;
  };
  constexpr std::size_t kSpan = 48;
  for (int value = 0; value < 256; ++value) {
    const auto b = static_cast<unsigned char>(value);
    // Bytes that are plain in both modes put no bound on the skip, so there is nothing to check
    // for them.
    if (plain_in_both_modes(b)) continue;
    for (std::size_t at = 0; at < kSpan; ++at) {
      unsigned char bytes[kSpan];
      // The rest of the span is plain letters, so the one planted byte is the only thing that has
      // to stop the skip.
      std::fill(bytes, bytes + kSpan, 'a');
      bytes[at] = b;
      // At most, not equal: stopping early is allowed, since the skip only promises not to pass a
      // doubtful byte.
      EXPECT_LE(lumo::skip_surely_plain(bytes, 0, kSpan), at) << "byte " << value << " at " << at;
    }
  }
  const unsigned char letters[kSpan] = {};
  EXPECT_LE(lumo::skip_surely_plain(letters, 5, 5), 5u);  // an empty span
}

// A clipped write whose length is known (read sixteen bytes at a time) shows what the
// same text shows when only its NUL ends it (read byte by byte).
TEST_F(TextWriter, KnownLengthWritesShowWhatByteByByteWritesShow) {
  const unsigned char alphabet[] = {'a', 'Z', ' ', '[', ']', '\\', '\b', 0x1E, 0xFA, '|', 0x80, 0xFF, '\r'};
  // A fixed seed gives the same sequence on each run, so the round number in a failure message is
  // enough to find its text again.
  std::uint32_t seed = 7;
  // The arithmetic is unsigned and 32 bits wide, so overflow wraps in a defined way and the
  // sequence is the same on every platform.
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  for (int round = 0; round < 400; ++round) {
    round % 2 ? lumo::bar_end_on() : lumo::bar_end_off();
    std::string text;
    const std::size_t length = next() % 120;
    for (std::size_t i = 0; i < length; ++i)
      text += static_cast<char>(next() % 8 != 0 ? 'a' + next() % 26 : alphabet[next() % sizeof alphabet]);
    const int col = static_cast<int>(next() % 40);
    // The row is blanked before each of the two writes, so cells left from an earlier text cannot
    // hide a difference or cause one.
    lumo::clear_lines(2, 2);
    lumo::set_cursor(2, col);
    // Starting columns go up to 39 and lengths up to 119, so a text can reach column 79 and be
    // clipped there as well as end before it.
    lumo::scr_puts_clipped(text.data(), text.size(), 79);
    const std::string by_length = backend->row_text(2);
    const int cursor_by_length = backend->cursor_col();
    std::string attrs_by_length;
    for (int c = 0; c < 80; ++c) attrs_by_length += static_cast<char>(backend->attr(2, c));
    lumo::clear_lines(2, 2);
    lumo::set_cursor(2, col);
    // With the largest possible length, only the NUL that c_str() guarantees or the last column
    // can stop this write.
    lumo::scr_puts_clipped(text.c_str(), SIZE_MAX, 79);
    std::string attrs_by_nul;
    for (int c = 0; c < 80; ++c) attrs_by_nul += static_cast<char>(backend->attr(2, c));
    ASSERT_EQ(by_length, backend->row_text(2)) << "round " << round;
    ASSERT_EQ(attrs_by_length, attrs_by_nul) << "round " << round;
    ASSERT_EQ(cursor_by_length, backend->cursor_col()) << "round " << round;
  }
  // The last round, 399, is odd and leaves the bar ending texts, so the setting is put back for
  // whatever runs next.
  lumo::bar_end_off();
}
