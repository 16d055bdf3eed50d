// Word search (F7): typing the target, where the search finds, how the hit is shown,
// repeating with Enter, and lines of any length.
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "authoring/volume_writer.h"
#include "commands/commands_state.h"
#include "commands/search.h"
#include "platform/scripted/scripted_backend.h"
#include "screen/color_table.h"
#include "screen/keys.h"
#include "screen/screen_state.h"
#include "store/text_buffers.h"
#include "support/library_fixture.h"
#include "support/reader_fixture.h"
#include "support/state_reset.h"
#include "support/temp_dir.h"

namespace {

using testing_support::message_text;
using testing_support::run_keys;
using testing_support::SELECT_ATTR;
using testing_support::window_picture;

// Starts the reader on a library whose volume "search.vol" holds the document "doc".
pc::ScriptedBackend& start_on_library(authoring::Library& library,
                                      const testing_support::KeyDefinitions& keydefs = {}) {
  // The number 1 and the file name must match the volume the callers build, or "doc" would not be
  // in the volume opened here.
  return testing_support::start_library(library, "doc", {{1, "search.vol"}}, keydefs);
}

// Starts the reader on a plain document whose text is `lines`.
pc::ScriptedBackend& start_on_lines(const std::vector<std::string>& lines) {
  authoring::Library library;
  authoring::Document& doc = library.volume("search.vol", 1).add("doc", 'P');
  for (const std::string& line : lines) doc.line(line);
  return start_on_library(library);
}

// `count` lines that hold none of the targets below.
std::vector<std::string> filler(int count) {
  // The number in the text is the index of the line, so a row that shows "filler 59" tells which
  // line stands there.
  std::vector<std::string> lines;
  for (int k = 0; k < count; ++k) lines.push_back("filler " + std::to_string(k));
  return lines;
}

// Works on its own copy and replaces a line rather than inserting one, so the count and the other
// indexes stay as they were. An index past the end throws from at().
std::vector<std::string> with_line_at(std::vector<std::string> lines, std::size_t at,
                                      const std::string& line) {
  lines.at(at) = line;
  return lines;
}

std::vector<std::uint16_t> search_keys(const std::string& typed) {
  std::vector<std::uint16_t> keys{lumo::KEY_F7};
  // The unsigned char keeps bytes above 127 as plain key codes: 0x82 stays 0x0082, where a signed
  // char would be extended to 0xFF82.
  for (unsigned char c : typed) keys.push_back(c);
  keys.push_back(lumo::KEY_ENTER);
  return keys;
}

// The cells of the window in attribute `attr`, as "row:col" texts.
std::vector<std::string> cells_in(const pc::ScriptedBackend& pc, std::uint8_t attr) {
  // Cells come row by row and left to right, and expected lists must be in the same order to
  // compare equal. Row 24, the message line, is left out.
  std::vector<std::string> cells;
  for (int row = 0; row < 24; ++row)
    for (int col = 0; col < 80; ++col)
      if (pc.attr(row, col) == attr) cells.push_back(std::to_string(row) + ":" + std::to_string(col));
  return cells;
}

// The expected counterpart of cells_in for one row: span(11, 4, 3) gives "11:4", "11:5" and
// "11:6".
std::vector<std::string> span(int row, int first, int count) {
  std::vector<std::string> cells;
  for (int col = first; col < first + count; ++col)
    cells.push_back(std::to_string(row) + ":" + std::to_string(col));
  return cells;
}

// The text position of text line `index` (0 = the first line).
lumo::textpos line_position(int index) {
  // Position 0 lies before the first line, so one step is needed even for index 0; index 30 takes
  // 31 steps.
  lumo::textpos p = lumo::next_line(0);
  for (int k = 0; k < index; ++k) p = lumo::next_line(p);
  return p;
}

struct CaseRule {
  std::string line, typed;
  int index;  // -1: not found
};

void PrintTo(const CaseRule& c, std::ostream* os) {
  *os << testing::PrintToString(c.typed) << " in " << testing::PrintToString(c.line);
}

class SearchCase : public testing::TestWithParam<CaseRule> {};

// The hit line is line 30 of 50; the page around it shows it in row 11.
TEST_P(SearchCase, AsciiLettersWithoutCaseOtherBytesExactly) {
  const CaseRule& c = GetParam();
  testing_support::TempDir dir;
  pc::ScriptedBackend& pc = start_on_lines(with_line_at(filler(50), 30, c.line));
  run_keys(search_keys(c.typed));
  if (c.index < 0) {
    EXPECT_EQ(message_text(pc), "Not found.");
    return;
  }
  // The message repeats the target as typed while the row keeps the spelling of the document, so
  // ignoring case changes neither text.
  EXPECT_EQ(message_text(pc), "Searching for: " + c.typed);
  EXPECT_EQ(pc.row_trimmed(11), c.line);
  EXPECT_EQ(cells_in(pc, SELECT_ATTR), span(11, c.index, static_cast<int>(c.typed.size())));
  EXPECT_EQ(pc.attr(11, c.index + static_cast<int>(c.typed.size())), lumo::attr_of(lumo::ATTR_MAIN));
}

// The literal "\x81" "ber" is split because b and e are hex digits and would be taken into the
// escape. Its two bytes 0x81 and 0x9a do not match, while the equal bytes 0x82 do. Blanks count
// too: "b,c" is found at 3 in "a, b,c" but not in "a, b, c".
INSTANTIATE_TEST_SUITE_P(Targets, SearchCase,
                         testing::Values(CaseRule{"say Hello there", "hello", 4},
                                         CaseRule{"say hello there", "HELLO", 4},
                                         CaseRule{"Mixed CaSe words", "mIxEd c", 0},
                                         CaseRule{"caf\x82 open", "CAF\x82", 0},
                                         CaseRule{"\x81" "ber alles", "\x9a" "ber", -1},
                                         CaseRule{"a, b,c", "b,c", 3},
                                         CaseRule{"a, b, c", "b,c", -1}));

TEST(Search, EnterRepeatsFromTheLineAfterTheHit) {
  testing_support::TempDir dir;
  std::vector<std::string> lines = with_line_at(filler(60), 5, "cat and cat");
  lines[40] = "one cat";
  pc::ScriptedBackend& pc = start_on_lines(lines);

  run_keys(search_keys("cat"));
  EXPECT_EQ(cells_in(pc, SELECT_ATTR), span(5, 0, 3));  // near the start the page begins at the top
  // Enter as the first key keeps the stored target and goes on from the last hit.
  run_keys({lumo::KEY_F7, lumo::KEY_ENTER});
  EXPECT_EQ(pc.row_trimmed(11), "one cat");  // the second cat of line 5 is passed over
  EXPECT_EQ(cells_in(pc, SELECT_ATTR), span(11, 4, 3));
  EXPECT_EQ(message_text(pc), "Searching for: cat");

  const std::string after_last_hit = window_picture(pc);
  run_keys({lumo::KEY_F7, lumo::KEY_ENTER});
  EXPECT_EQ(message_text(pc), "Not found.");
  EXPECT_EQ(window_picture(pc), after_last_hit);
}

TEST(Search, HomeMakesTheNextSearchStartAtTheTop) {
  testing_support::TempDir dir;
  std::vector<std::string> lines = with_line_at(filler(70), 10, "mark one");
  lines[50] = "mark two";
  pc::ScriptedBackend& pc = start_on_lines(lines);

  run_keys(search_keys("mark"));
  run_keys({lumo::KEY_F7, lumo::KEY_ENTER});
  // If the second hit had not been reached, the search after Home would prove nothing, so the test
  // stops here.
  ASSERT_EQ(pc.row_trimmed(11), "mark two");
  run_keys({lumo::KEY_HOME, lumo::KEY_F7, lumo::KEY_ENTER});
  EXPECT_EQ(pc.row_trimmed(10), "mark one");
  EXPECT_EQ(cells_in(pc, SELECT_ATTR), span(10, 0, 4));
}

TEST(Search, AHitNearTheEndShowsTheEndAtTheBottom) {
  testing_support::TempDir dir;
  pc::ScriptedBackend& pc = start_on_lines(with_line_at(filler(60), 58, "the needle here"));
  run_keys(search_keys("needle"));
  EXPECT_EQ(pc.row_trimmed(23), "filler 59");
  EXPECT_EQ(pc.row_trimmed(22), "the needle here");
  EXPECT_EQ(cells_in(pc, SELECT_ATTR), span(22, 4, 6));
}

TEST(Search, NotFoundLeavesTheWindowAndThePlaceAlone) {
  testing_support::TempDir dir;
  std::vector<std::string> lines = with_line_at(filler(60), 30, "a word");
  pc::ScriptedBackend& pc = start_on_lines(lines);
  run_keys(search_keys("word"));
  run_keys({lumo::KEY_PGDN});
  const std::string before = window_picture(pc);
  const lumo::textpos place = lumo::search_pos;
  // Paging down has moved the window but not the place of the last hit; the next search starts
  // from the place, not from the lines on the screen.
  ASSERT_EQ(place, line_position(30));

  run_keys({lumo::KEY_F7, lumo::KEY_ENTER});
  EXPECT_EQ(message_text(pc), "Not found.");
  EXPECT_EQ(window_picture(pc), before);
  EXPECT_EQ(lumo::search_pos, place);
}

TEST(Search, EnterAsTheFirstKeyWithoutATarget) {
  testing_support::TempDir dir;
  pc::ScriptedBackend& pc = start_on_lines(filler(40));
  // Moving off the first page makes an unwanted jump to the top visible in the picture. The target
  // is a global and must be empty at this point for the message below to appear.
  run_keys({lumo::KEY_PGDN});
  const std::string before = window_picture(pc);
  run_keys({lumo::KEY_F7, lumo::KEY_ENTER});
  EXPECT_EQ(message_text(pc), "No search target.");
  EXPECT_EQ(window_picture(pc), before);
}

TEST(Search, AnEmptyTargetMatchesTheFirstLineThatIsNotEmpty) {
  testing_support::TempDir dir;
  std::vector<std::string> lines(30, "");
  lines.push_back("first words");
  for (const std::string& line : filler(30)) lines.push_back(line);
  pc::ScriptedBackend& pc = start_on_lines(lines);

  run_keys({lumo::KEY_F7, lumo::KEY_BACKSPACE, lumo::KEY_ENTER});
  EXPECT_EQ(lumo::search_target[0], '\0');
  EXPECT_EQ(message_text(pc), "Searching for:");
  EXPECT_EQ(pc.row_trimmed(11), "first words");
  EXPECT_TRUE(cells_in(pc, SELECT_ATTR).empty());
}

TEST(Search, GoingBackToADocumentStartsTheNextSearchAtItsTop) {
  // Document "doc" holds the target on lines 10 and 50, "other" (opened with F2) on
  // line 40: the hit in "other" must not become the starting place in "doc".
  testing_support::TempDir dir;
  authoring::Library library;
  authoring::Volume& v = library.volume("search.vol", 1);
  authoring::Document& doc = v.add("doc", 'P');
  for (const std::string& line : with_line_at(with_line_at(filler(70), 10, "mark one"), 50, "mark two"))
    doc.line(line);
  authoring::Document& other = v.add("other", 'P');
  for (const std::string& line : with_line_at(filler(70), 40, "mark elsewhere")) other.line(line);
  // The definition under 316 is the one F2 follows below to open "other".
  pc::ScriptedBackend& pc = start_on_library(library, {{316, "other"}});

  run_keys({lumo::KEY_F2});
  run_keys(search_keys("mark"));
  ASSERT_EQ(pc.row_trimmed(11), "mark elsewhere");
  run_keys({lumo::KEY_F6});
  ASSERT_EQ(message_text(pc), "Previous document.");
  run_keys({lumo::KEY_F7, lumo::KEY_ENTER});
  EXPECT_EQ(pc.row_trimmed(10), "mark one");
  EXPECT_EQ(cells_in(pc, SELECT_ATTR), span(10, 0, 4));
}

struct EchoCase {
  std::vector<std::uint16_t> typed;
  const char* shown;
};

void PrintTo(const EchoCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(c.typed) << " shows " << ::testing::PrintToString(c.shown);
}

class SearchEcho : public testing::TestWithParam<EchoCase> {};

TEST_P(SearchEcho, TypingEchoesOnTheMessageLineAndBackspaceTakesBack) {
  const EchoCase& c = GetParam();
  testing_support::TempDir dir;
  pc::ScriptedBackend& pc = start_on_lines(filler(5));
  std::vector<std::uint16_t> keys{lumo::KEY_F7};
  keys.insert(keys.end(), c.typed.begin(), c.typed.end());
  run_keys(keys);  // the script ends while the prompt waits for more
  const std::string prompt = "Enter word(s) to find:";
  EXPECT_EQ(message_text(pc), prompt + c.shown);
  EXPECT_EQ(pc.cursor_row(), 24);
  // Message text starts in column 1 and the prompt has 22 characters, so after "ad" the cursor
  // stands in column 1 + 22 + 2 = 25.
  EXPECT_EQ(pc.cursor_col(), static_cast<int>(1 + prompt.size() + std::strlen(c.shown)));
}

// Backspace removes one typed character and stops at the prompt: "abc" less two, then "d", gives
// "ad", and on an empty text it does nothing. A backslash echoes as itself here, unlike in the
// "Searching for: " message, and one backspace takes it back.
INSTANTIATE_TEST_SUITE_P(
    Typing, SearchEcho,
    testing::Values(EchoCase{{'a', 'b', 'c', lumo::KEY_BACKSPACE, lumo::KEY_BACKSPACE, 'd'}, "ad"},
                    EchoCase{{lumo::KEY_BACKSPACE, 'x'}, "x"},
                    EchoCase{{'a', '[', 'b'}, "a b"},  // the writer shows a bracket as a blank
                    EchoCase{{'a', '\\', 'b'}, "a\\b"},
                    EchoCase{{'a', '\\', lumo::KEY_BACKSPACE, 'c'}, "ac"}));

TEST(Search, BracketsAndBackslashesAreStoredAsTyped) {
  testing_support::TempDir dir;
  pc::ScriptedBackend& pc = start_on_lines(with_line_at(filler(10), 3, "x a[b] \\y"));
  run_keys(search_keys("a[b"));
  EXPECT_STREQ(lumo::search_target, "a[b");
  EXPECT_EQ(message_text(pc), "Searching for: a b");  // shown by the writer's rules
  // The marks follow the stored target, not its shown form: "a[b" covers columns 2 to 4, and "\y"
  // below covers columns 7 and 8 although the message shows just "y".
  EXPECT_EQ(cells_in(pc, SELECT_ATTR), span(3, 2, 3));

  run_keys({lumo::KEY_HOME});
  run_keys(search_keys("\\y"));
  EXPECT_STREQ(lumo::search_target, "\\y");
  EXPECT_EQ(message_text(pc), "Searching for: y");
  EXPECT_EQ(cells_in(pc, SELECT_ATTR), span(3, 7, 2));
}

TEST(Search, TheTargetTakesSixtyFourCharactersAndOneKeyMoreEndsIt) {
  // A backslash as the last character: the echo behind "Searching for: " must stop at
  // the end of the target.
  testing_support::TempDir dir;
  const std::string target = std::string(63, 'q') + "\\";
  pc::ScriptedBackend& pc = start_on_lines(with_line_at(filler(10), 2, "z" + target + "!"));
  std::vector<std::uint16_t> keys{lumo::KEY_F7};
  keys.insert(keys.end(), target.begin(), target.end());
  keys.push_back('!');  // read and dropped
  // No Enter is sent: the 65th key ends the input by itself and the search runs at once.
  run_keys(keys);
  EXPECT_EQ(std::string(lumo::search_target), target);
  EXPECT_EQ(pc.bells(), 0);  // the '!' did not reach the command loop as a key of its own
  // The 15 characters of "Searching for: " and the 64 of the target fill columns 1 to 79 exactly,
  // up to the edge of the screen.
  EXPECT_EQ(pc.row_text(24).substr(1), "Searching for: " + target);
  EXPECT_EQ(cells_in(pc, SELECT_ATTR), span(2, 1, 64));
}

// A prompt takes every key but Backspace and Enter as text, the character of its code's
// low byte: Esc leaves nothing and is typed as 1Bh, a key without a character of its own
// (an arrow, a function key) as the character of its scan code.
TEST(Search, KeysThatAreNotTextAreTakenAsText) {
  struct Case {
    const char* name;
    std::vector<std::uint16_t> keys;
    std::string target;
  } cases[] = {
      {"Esc", {'a', lumo::KEY_ESC, 'b'}, "a\x1B" "b"},
      {"Tab", {'a', lumo::KEY_TAB, 'b'}, "a\tb"},
      {"arrow", {'a', lumo::KEY_UP, 'b'}, "aHb"},
      {"function key", {'a', lumo::KEY_F1, 'b'}, "a;b"},
  };
  for (const Case& c : cases) {
    testing_support::reset_program_state();
    testing_support::TempDir dir;
    start_on_lines(filler(3));
    std::vector<std::uint16_t> keys{lumo::KEY_F7};
    keys.insert(keys.end(), c.keys.begin(), c.keys.end());
    keys.push_back(lumo::KEY_ENTER);
    run_keys(keys);
    EXPECT_EQ(std::string(lumo::search_target), c.target) << c.name;
  }
}

TEST(Search, InLineModeTheFirstChoiceLineFromTheHitIsSelected) {
  testing_support::TempDir dir;
  authoring::Library library;
  authoring::Document& list = library.volume("search.vol", 1).add("doc", 'L');
  for (int k = 0; k < 40; ++k) {
    if (k % 5 == 0) {
      list.reference("choice " + std::to_string(k), "doc");
    } else {
      list.line(k == 22 ? "findme here" : "plain " + std::to_string(k));
    }
  }
  pc::ScriptedBackend& pc = start_on_library(library);

  run_keys(search_keys("findme"));
  ASSERT_EQ(pc.row_trimmed(11), "findme here");
  std::vector<std::string> expected = span(11, 0, 6);
  const std::vector<std::string> bar = span(14, 2, 75);  // line 25, the next choice line
  expected.insert(expected.end(), bar.begin(), bar.end());
  EXPECT_EQ(cells_in(pc, SELECT_ATTR), expected);
}

struct LineCase {
  std::string line;
  std::string target;
  int index;
};

// One document holds every line; line k + 1 is the line of case k.
void expect_found_at(const std::vector<LineCase>& cases) {
  testing_support::TempDir dir;
  // Every case line has a line before and after it. A search that ran past the end of its line
  // could find a "needle" further down, and the cases that expect -1 would fail.
  std::vector<std::string> lines{"first"};
  for (const LineCase& c : cases) lines.push_back(c.line);
  lines.push_back("last needle");
  start_on_lines(lines);
  for (std::size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE("case " + std::to_string(k));
    const lumo::textpos p = line_position(static_cast<int>(k) + 1);
    EXPECT_EQ(lumo::find_in_line(cases[k].target.c_str(), p), cases[k].index);
  }
}

TEST(FindInLine, SearchesTheWholeOfALongLine) {
  // Indexes count bytes from the start of the line: 150 x's and a blank put the target at 151, and
  // the byte 0x1e after 126 x's takes one place, which gives 127. In a line with text the empty
  // target matches at 0.
  expect_found_at({
      {std::string(150, 'x') + " needle", "needle", 151},
      {std::string(125, 'x') + "needle", "needle", 125},  // across byte 127
      {std::string(1000, 'x') + "NEEDLE", "needle", 1000},
      {std::string(200, 'x') + "needle", "xneedle", 199},
      {std::string(130, 'x') + "\rneedle", "needle", -1},
      {std::string(126, 'x') + "\x1e" + "needle", "needle", 127},
      {std::string(300, 'x'), "", 0},
  });
}

TEST(FindInLine, ControlBytesEndTheSearchableText) {
  // CR, 0x1b and tab end the text that can be searched, but 0x1e and 0xfa do not: they take place
  // 6 after "before", so the target is at 7. A line that starts with CR counts as empty.
  expect_found_at({
      {"before\rneedle", "needle", -1},
      {"before\x1b needle", "needle", -1},
      {"before\tneedle", "needle", -1},
      {"before\x1eneedle", "needle", 7},
      {"before\xfaneedle", "needle", 7},
      {"needle", "needle", 0},
      {"", "", -1},  // an empty line holds no place for even the empty target
      {"\rhidden", "", -1},
      {"the end", "the end of", -1},  // a target may not run past the line
  });
}

TEST(Search, AHitAcrossTheLastColumnIsMarkedOnlyUpToIt) {
  testing_support::TempDir dir;
  std::vector<std::string> lines = with_line_at(filler(40), 20, std::string(77, '-') + "needle");
  pc::ScriptedBackend& pc = start_on_lines(lines);
  run_keys(search_keys("needle"));
  // The target takes columns 77 to 82 and the screen ends at 79, so three letters remain. substr
  // would throw on a row shorter than 77 characters.
  ASSERT_EQ(pc.row_trimmed(11).substr(77), "nee");
  EXPECT_EQ(cells_in(pc, SELECT_ATTR), span(11, 77, 3));  // nothing spills into row 12
}

TEST(Search, AHitBeyondTheLastColumnIsFoundButNotMarked) {
  testing_support::TempDir dir;
  std::vector<std::string> lines = with_line_at(filler(40), 20, std::string(150, '-') + " needle");
  pc::ScriptedBackend& pc = start_on_lines(lines);
  run_keys(search_keys("needle"));
  EXPECT_EQ(message_text(pc), "Searching for: needle");
  EXPECT_EQ(pc.row_trimmed(11).substr(0, 10), std::string(10, '-'));
  EXPECT_TRUE(cells_in(pc, SELECT_ATTR).empty());
  // The target begins at byte 151, far right of the screen, yet the line still becomes the place
  // from which the next search goes on.
  EXPECT_EQ(lumo::search_pos, line_position(20));
}

}  // namespace
