// Typing link labels: one- and two-letter labels, case, the valid-links prompt, and
// targets that cannot be opened by letters.
#include <gtest/gtest.h>

#include "links/document_loader.h"
#include "links_fixture.h"
#include "screen/keys.h"
#include "store/store_state.h"
#include "support/reader_fixture.h"
#include "support/reader_scenario.h"

namespace {

using testing_support::run_keys;
using testing_support::TempDir;

struct LetterCase {
  const char* name;
  std::vector<authoring::Link> links;
  std::vector<std::uint16_t> keys;
  const char* row0;     // the first text row afterwards
  const char* message;  // the message line afterwards (the echo, or a notice over it)
  int bells;
};

authoring::Link to(const std::string& label, const std::string& target,
                   const std::string& volume = "") {
  authoring::Link link;
  link.label = label;
  link.target = target;
  link.target_volume = volume;
  return link;
}
authoring::Link function(const std::string& label, int number) {
  authoring::Link link;
  link.label = label;
  link.function = number;
  return link;
}
authoring::Link key_to(std::uint16_t code, const std::string& target) {
  authoring::Link link;
  link.key_code = code;
  link.target = target;
  return link;
}

void PrintTo(const LetterCase& c, std::ostream* os) { *os << c.name; }

class LetterSelection : public ::testing::TestWithParam<LetterCase> {};

TEST_P(LetterSelection, FollowsOrPrompts) {
  const LetterCase& c = GetParam();
  TempDir dir;
  authoring::Library library;
  auto& vol = library.volume("main.vol", 7);
  auto& start = vol.add("start", 'X');
  for (const auto& l : c.links) start.link(l);
  start.line("Start page");
  vol.add("one", 'P').line("Document one");
  vol.add("two", 'P').line("Document two");
  library.volume("other.vol", 9).add("away", 'P').line("Far away");
  auto& backend = testing_support::start_library(library, "start", {{7, "main.vol"}});
  ASSERT_EQ(backend.row_trimmed(0), "Start page");
  const int bells_before = backend.bells();

  run_keys(c.keys);
  EXPECT_EQ(backend.row_trimmed(0), c.row0);
  EXPECT_EQ(testing_support::message_text(backend), c.message);
  EXPECT_EQ(backend.bells() - bells_before, c.bells);
}

const LetterCase letter_cases[] = {
    {"OneLetterBeforeTwo", {to("A", "one"), to("AB", "two")}, {'A'}, "Document one", "A", 0},
    {"TwoLetterBeforeOneWaits", {to("AB", "two"), to("A", "one")}, {'A', 'X'}, "Start page",
     "Valid links are:  AB A", 1},
    {"TwoLettersInLowerCase", {to("AB", "two"), to("A", "one")}, {'a', 'b'}, "Document two", "ab", 0},
    {"LowerCaseMatchesUpper", {to("A", "one")}, {'a'}, "Document one", "a", 0},
    {"DigitLabel", {to("A", "one"), to("7", "two")}, {'7'}, "Document two", "7", 0},
    {"NoSuchLabel", {to("A", "one"), to("B", "two")}, {'Q'}, "Start page", "Valid links are:  A B", 1},
    {"OnlyKeyLinks", {key_to(lumo::KEY_F1, "one")}, {'Q'}, "Start page", "Valid links are:  <F1>", 1},
    {"NoLinkTable", {}, {'Q'}, "Start page", "Invalid selection.", 1},
    {"FunctionLinkByLetter", {function("F", 1)}, {'F'}, "Start page", "Can't get document.", 0},
    {"TargetInUnconfiguredVolume", {to("A", "away", "other.vol")}, {'A'}, "Start page",
     "Can't get document.", 0},
};

INSTANTIATE_TEST_SUITE_P(Labels, LetterSelection, ::testing::ValuesIn(letter_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LetterSelectionWait, KeysTypedAfterTheSecondLetterAreDiscarded) {
  TempDir dir;
  authoring::Library library;
  auto& vol = library.volume("main.vol", 7);
  vol.add("start", 'X').link(to("AB", "two")).line("Start page");
  vol.add("two", 'P').line("Document two");
  auto& backend = testing_support::start_library(library, "start", {{7, "main.vol"}});
  const int bells_before = backend.bells();
  backend.press('A');
  backend.press('B');
  backend.type_ahead('Q');  // typed while the second letter was being handled
  run_keys({});
  EXPECT_EQ(backend.keys_left(), 0u);
  EXPECT_EQ(backend.row_trimmed(0), "Document two");
  // Q never reached the new document, which has no link table to take it: the message
  // line still shows the two letters typed, not "Invalid selection.".
  EXPECT_EQ(testing_support::message_text(backend), "AB");
  EXPECT_EQ(backend.bells(), bells_before);
}

TEST(LetterSelectionPlace, FailedSelectionGivesTheReadingPlaceBack) {
  TempDir dir;
  authoring::Library library;
  auto& vol = library.volume("main.vol", 7);
  auto& start = vol.add("start", 'X').label("A", "away", "other.vol");
  for (int i = 0; i < 400; ++i) start.line("line " + std::to_string(i));
  library.volume("other.vol", 9).add("away", 'P').line("Far away");
  auto& backend = testing_support::start_library(library, "start", {{7, "main.vol"}});
  run_keys({lumo::KEY_END});
  const std::string last_row = backend.row_trimmed(23);
  ASSERT_EQ(last_row, "line 399");
  lumo::buf* place_buf = lumo::cur_doc.cur_buf;
  std::uint8_t* place = lumo::cur_doc.cur_ptr;
  run_keys({'A'});
  EXPECT_EQ(testing_support::message_text(backend), "Can't get document.");
  EXPECT_EQ(lumo::cur_doc.cur_buf, place_buf);
  EXPECT_EQ(lumo::cur_doc.cur_ptr, place);
  EXPECT_EQ(lumo::buf_pool->prev, place_buf);
  run_keys({lumo::KEY_UP});
  EXPECT_EQ(backend.row_trimmed(23), "line 398");
}

// A line of `length` bytes that opens with its number, so a row shows which line it is.
std::string numbered_line(int number, std::size_t length, const std::string& filler) {
  std::string text = "L" + std::to_string(100 + number).substr(1) + " ";
  while (text.size() < length) text += filler;
  text.resize(length);
  return text;
}

// Eighty lines of 10 to 3900 bytes, more than the four buffers' worth on one screen, and
// the mark of the menu's only link (a function link, which a typed label cannot follow)
// on the last line, off the screen after one PgDn.
void long_lined_menu(authoring::Volume& v, const std::string& filler) {
  auto& menu = v.add("menu", 'M').function_label("A", 1);
  for (int i = 0; i < 79; ++i)
    menu.line(numbered_line(i, 10 + (static_cast<std::size_t>(i) * 1409) % 3891, filler));
  menu.line("L79 <A> leave");
}

std::uint32_t reading_offset() {
  return lumo::cur_doc.cur_buf->pos +
         static_cast<std::uint32_t>(lumo::cur_doc.cur_ptr - lumo::cur_doc.cur_buf->data);
}

// The label search walks every line on the screen and so refills every buffer of the
// pool; the failed selection must then give back the reading place by its position in
// the text, not the buffer and pointer it had, whose buffer now holds another stretch
// (End then scanned on from outside that buffer).
TEST(LetterSelectionPlace, FailedSelectionAfterTheSearchRefilledThePoolKeepsThePlace) {
  testing_support::ReaderScenario reader("menu", [](authoring::Volume& v) {
    long_lined_menu(v, "x");
  });
  reader.keys({lumo::KEY_PGDN});
  const std::uint32_t place = reading_offset();
  reader.keys({'A'});
  EXPECT_EQ(testing_support::message_text(reader.pc()), "Can't get document.");
  EXPECT_EQ(reading_offset(), place);
  reader.keys({lumo::KEY_END});
  EXPECT_EQ(reader.row(23), "L79 <A> leave");
  EXPECT_EQ(reader.row(22).substr(0, 4), "L78 ");
}

// A stale pointer that stays inside its buffer reads on silently from another stretch.
// Here every line carries ".Q" after its number, which ends the text only at the start
// of a line: a reading place given back in the middle of a line made End stop there,
// at the top of the document, and say "End of document.".
TEST(LetterSelectionPlace, FailedSelectionNeverPutsThePlaceInsideAnotherStretch) {
  testing_support::ReaderScenario reader("menu", [](authoring::Volume& v) {
    long_lined_menu(v, ".Q");
  });
  const std::uint32_t place = reading_offset();
  reader.keys({'A'});
  EXPECT_EQ(testing_support::message_text(reader.pc()), "Can't get document.");
  EXPECT_EQ(reading_offset(), place);
  reader.keys({lumo::KEY_END});
  EXPECT_EQ(reader.row(23), "L79 <A> leave");
  EXPECT_EQ(reader.row(22).substr(0, 4), "L78 ");
}

}  // namespace
