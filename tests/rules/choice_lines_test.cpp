// The choice-line rules, the end mark and the title rows, on lines held as the
// reader's buffers hold them (ending in an LF with nothing after it).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "rules/choice_lines.h"
#include "rules/end_mark.h"
#include "rules/title_lines.h"
#include "support/exact_line.h"

namespace {

using testing_support::exact_line;

// Checks the line rules with tables of byte strings and expected answers. The choice-line
// functions get a pointer and no length, so they must find the end of the line from its bytes; the
// end mark is given a length instead. Bar names are reached in steps, from after_bar to
// skip_bar_white to bar_name_length, while reference_numbers reads offset, volume and landing line
// in one call. Many cases come in pairs on either side of a limit. Columns count from 0, so "Name"
// and eight blanks put the colon at 12.
TEST(ChoiceLines, ReferenceColonAndBarLines) {
  const struct {
    const char* what;
    std::string line;
    bool reference, colon, bar;
  } cases[] = {
      {"RS first", "\x1E" "Entry\r12 1", true, false, false},
      {"a colon at column 12", "Name        : text", false, true, false},
      {"a colon at column 11", "Name       : text", false, false, false},
      {"a line that ends before column 12", "short", false, false, false},
      {"a line of exactly 12 bytes", "123456789012", false, false, false},
      {"a bar in the shown part", "entry  |file.txt", false, false, true},
      {"a bar after a CR", "entry\r|file.txt", false, false, false},
      {"a bar after a NUL", std::string("entry\0|x", 8), false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto line = exact_line(c.line);
    EXPECT_EQ(rules::is_reference_line(line.get()), c.reference);
    EXPECT_EQ(rules::is_colon_line(line.get()), c.colon);
    EXPECT_EQ(rules::is_bar_line(line.get()), c.bar);
  }
}

TEST(ChoiceLines, BarNameRunsToABlankCrOrLfAndAtMost62Bytes) {
  auto line = exact_line("entry| \t\v\f\rname.txt more");
  // Skips the blank, tab, VT, FF and CR after the bar. The name then ends at the blank before
  // "more", giving 8 bytes; it has no terminator of its own, so the length must go with the
  // pointer.
  const std::uint8_t* p = rules::skip_bar_white(rules::after_bar(line.get()));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(p), rules::bar_name_length(p)), "name.txt");
  auto at_end = exact_line("entry|  ");
  // With only blanks after the bar, the skip must stop on the LF, or it would run past the end of
  // the line.
  EXPECT_EQ(*rules::skip_bar_white(rules::after_bar(at_end.get())), '\n');
  auto long_name = exact_line("|" + std::string(70, 'n'));
  EXPECT_EQ(rules::bar_name_length(rules::after_bar(long_name.get())), 62u);
}

TEST(ChoiceLines, ReferenceNumbersWithinTheirDigitsAndWidths) {
  // The digit limit holds apart from the value: 00000000001 is only 1 but has eleven digits, one
  // more than 4294967295 needs, and is refused. The hex escape stands in a literal of its own
  // because a following 'E' would be read as another hex digit.
  const struct {
    const char* what;
    std::string line;
    rules::reference_result result;
    std::uint32_t offset;
    std::uint16_t volume;
  } cases[] = {
      {"offset and volume", "\x1E" "Entry\r4096 7", rules::REF_OK, 4096, 7},
      {"any separator byte", "\x1E" "E\r12x3", rules::REF_OK, 12, 3},
      {"no volume: volume 0", "\x1E" "E\r12", rules::REF_OK, 12, 0},
      {"the largest numbers", "\x1E" "E\r4294967295 65535", rules::REF_OK, 4294967295u, 65535},
      {"no CR", "\x1E" "Entry 12 1", rules::REF_NO_CR, 0, 0},
      {"an offset past 32 bits", "\x1E" "E\r4294967296 1", rules::REF_BAD_NUMBER, 0, 0},
      {"eleven offset digits", "\x1E" "E\r00000000001 1", rules::REF_BAD_NUMBER, 0, 0},
      {"a volume past 16 bits", "\x1E" "E\r1 65536", rules::REF_BAD_NUMBER, 0, 0},
      {"six volume digits", "\x1E" "E\r1 000001", rules::REF_BAD_NUMBER, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto line = exact_line(c.line);
    // A refused line must leave both results at 0, even when the offset was good and only the
    // volume failed, as in "1 65536".
    std::uint32_t offset = 0;
    std::uint16_t volume = 0;
    EXPECT_EQ(rules::reference_numbers(line.get(), &offset, &volume), c.result);
    EXPECT_EQ(offset, c.offset);
    EXPECT_EQ(volume, c.volume);
  }
}

// The line to open the target at: a number after a blank after the volume, else 0.
TEST(ChoiceLines, AReferenceLinesLandingLine) {
  const struct {
    const char* what;
    std::string line;
    std::uint32_t landing;
  } cases[] = {
      {"a landing line", "\x1E" "E\r12 3 40", 40},
      {"none", "\x1E" "E\r12 3", 0},
      {"not a number", "\x1E" "E\r12 3 x4", 0},
      {"past 32 bits", "\x1E" "E\r12 3 4294967296", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto line = exact_line(c.line);
    // Landing starts at 99 so that a 0 afterwards shows the call stored it. A bad landing number
    // does not spoil the reference: the result is still REF_OK, with offset and volume filled in.
    std::uint32_t offset = 0, landing = 99;
    std::uint16_t volume = 0;
    ASSERT_EQ(rules::reference_numbers(line.get(), &offset, &volume, &landing), rules::REF_OK);
    EXPECT_EQ(offset, 12u);
    EXPECT_EQ(volume, 3);
    EXPECT_EQ(landing, c.landing);
  }
}

// 51h is 'Q', and D1h is the same byte with the top bit set, which must not match. A lone "." has
// length 1, so there is no second byte to look at.
TEST(EndMark, DotOrSlashThenQOfEitherCase) {
  const struct {
    std::string start;
    bool mark;
  } cases[] = {{".Q", true}, {"/q", true}, {".q more", true}, {"/Q", true}, {"Q.", false},
               {".", false}, {".R", false}, {"\\Q", false}, {".\x51", true}, {".\xD1", false}};
  for (const auto& c : cases)
    EXPECT_EQ(rules::starts_with_end_mark(reinterpret_cast<const std::uint8_t*>(c.start.data()), c.start.size()),
              c.mark)
        << c.start;
}

TEST(TitleLines, AtMost23RowsAndNoneWhenEveryLineIsOne) {
  // The bracket counts only as the very first byte; one blank before it is enough to make an
  // ordinary line.
  EXPECT_TRUE(rules::is_title_line(reinterpret_cast<const std::uint8_t*>("[Title")));
  EXPECT_FALSE(rules::is_title_line(reinterpret_cast<const std::uint8_t*>(" [Title")));
  EXPECT_EQ(rules::title_rows(0, false), 0);
  EXPECT_EQ(rules::title_rows(3, false), 3);
  EXPECT_EQ(rules::title_rows(23, false), 23);
  // 30 title lines are cut to 23 rows, while a true second argument gives 0 whatever the 3 says.
  EXPECT_EQ(rules::title_rows(30, false), 23);
  EXPECT_EQ(rules::title_rows(3, true), 0);
}

}  // namespace
