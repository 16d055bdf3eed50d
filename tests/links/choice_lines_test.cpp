// Choice lines: reference line targets, bar index files, index jumps by letter,
// list documents, and Enter where there is nothing to select.
#include <gtest/gtest.h>

#include "links/choice_targets.h"
#include "links/document_loader.h"
#include "links_fixture.h"
#include "navigation/link_selection.h"
#include "platform/backend.h"
#include "screen/color_table.h"
#include "screen/keys.h"
#include "support/fatal_expectation.h"
#include "support/reader_fixture.h"
#include "window/drawing.h"

namespace {

using testing_support::message_text;
using testing_support::run_keys;
using testing_support::TempDir;

// The text has the offset first, the fields the volume first: "512 7" is volume 7, offset 512. The
// two numbers are compared only for REF_OK, so the zeros in failing rows are mere fillers.
struct ReferenceCase {
  std::string tail;  // what follows the CR
  lumo::reference_result result;
  std::uint16_t volume;
  std::uint32_t offset;
};

TEST(ReferenceTarget, ReadsOffsetSeparatorAndVolume) {
  // Digits are limited as well as values, and leading zeros count: ten digits for the offset and
  // five for the volume pass, while 00000000001 fails although its value is 1. A missing volume
  // reads as 0.
  const ReferenceCase cases[] = {
      {"512 7\n", lumo::REF_OK, 7, 512},
      {"512,7\n", lumo::REF_OK, 7, 512},
      {"512\n", lumo::REF_OK, 0, 512},     // the LF is no separator: no volume digits
      {"512 7 trailing\n", lumo::REF_OK, 7, 512},
      {"4294967295 65535\n", lumo::REF_OK, 65535, 4294967295u},
      {"0000000042 00009\n", lumo::REF_OK, 9, 42},
      {"4294967296 7\n", lumo::REF_BAD_NUMBER, 0, 0},   // beyond 32 bits
      {"12345678901 7\n", lumo::REF_BAD_NUMBER, 0, 0},  // eleven digits
      {"00000000001 7\n", lumo::REF_BAD_NUMBER, 0, 0},
      {"512 65536\n", lumo::REF_BAD_NUMBER, 0, 0},      // beyond 16 bits
      {"512 000007\n", lumo::REF_BAD_NUMBER, 0, 0},     // six digits
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tail);
    const std::string line = "\x1eTitle\r" + c.tail;
    lumo::docid_t id{};
    ASSERT_EQ(lumo::reference_target(reinterpret_cast<const std::uint8_t*>(line.c_str()), &id),
              c.result);
    if (c.result == lumo::REF_OK) {
      EXPECT_EQ(id, lumo::make_volume_docid(c.volume, c.offset));
    }
  }
  // The numbers stand in the title here. Only what follows a CR is a target, so they must not be
  // taken for one.
  const std::string no_cr = "\x1eTitle 512 7\n";
  lumo::docid_t id{};
  EXPECT_EQ(lumo::reference_target(reinterpret_cast<const std::uint8_t*>(no_cr.c_str()), &id),
            lumo::REF_NO_CR);
}

// Position 0 means that nothing is selected.
std::string selected_line() {
  lumo::textpos p = lumo::get_sel_pos();
  return p ? links_test::line_at(p) : "(none)";
}

// The shown text of the selected reference line: between its RS and its CR.
std::string selected_shown() {
  // The RS is at index 0, so the CR's index less one is the length of the shown text: for "
  // Apple" the CR is at 9 and 8 characters are taken. With no selection this gives "none)", which
  // matches no expected entry.
  const std::string line = selected_line();
  return line.substr(1, line.find('\r') - 1);
}

// An index whose choice lines are broken by a plain line, between Banana and Mango, so that a jump
// can land on a line that can't be selected. dir is declared first and so outlives the library.
class IndexJump : public ::testing::Test {
 protected:
  void SetUp() override {
    // The references name their documents by label before those are added below.
    auto& vol = library.volume("main.vol", 7);
    vol.add("index", 'I')
        .line("ZZZZZ fruit")  // the first line is never a jump's target
        .reference("   Apple", "apple")
        .reference("   Banana", "banana")
        .line("    plain note")
        .reference("   Mango", "mango")
        .reference("   Peach", "peach");
    for (const char* fruit : {"apple", "banana", "mango", "peach"})
      vol.add(fruit, 'P').line(std::string("Document ") + fruit);
    backend = &testing_support::start_library(library, "index", {{7, "main.vol"}});
  }
  TempDir dir;
  authoring::Library library;
  pc::ScriptedBackend* backend = nullptr;
};

// The cases share one reader, and each jump starts from the selection the last one left. Going
// from Mango back to Apple shows that the search doesn't just run on downwards from the selection.
TEST_F(IndexJump, LetterSelectsTheFirstLineFromThatLetterOn) {
  ASSERT_EQ(selected_shown(), "   Apple");
  const struct {
    std::uint16_t key;
    const char* shown;
  } cases[] = {
      {'m', "   Mango"},
      {'a', "   Apple"},
      {'N', "   Mango"},  // "plain note" is the line; the choice line after it is selected
      {'z', "   Peach"},  // beyond every line: the last one
      {'b', "   Banana"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<char>(c.key));
    run_keys({c.key});
    EXPECT_EQ(selected_shown(), c.shown);
    // The echo keeps the case typed, though the jump for 'N' ignores it.
    EXPECT_EQ(message_text(*backend), std::string(1, static_cast<char>(c.key)));
  }
  // Banana is selected because 'b' is the last case; a case added after it changes what Enter
  // opens here.
  run_keys({lumo::KEY_ENTER});
  EXPECT_EQ(backend->row_trimmed(0), "Document banana");
}

TEST_F(IndexJump, DigitIsAnInvalidKey) {
  const std::string before = selected_line();
  run_keys({'5'});
  EXPECT_EQ(message_text(*backend), "Invalid key.");
  EXPECT_EQ(selected_line(), before);
}

TEST(IndexJumpPage, PageStartsTwoLinesAboveTheJump) {
  TempDir dir;
  authoring::Library library;
  auto& vol = library.volume("main.vol", 7);
  // This reference is used again after "t" is added, so adding a document must leave references to
  // earlier ones valid.
  auto& index = vol.add("index", 'I').line("Long index");
  vol.add("t", 'P').line("t");
  for (char letter = 'A'; letter <= 'Z'; ++letter)
    for (int i = 1; i <= 2; ++i)
      index.reference(std::string("   ") + letter + " entry " + std::to_string(i), "t");
  auto& backend = testing_support::start_library(library, "index", {{7, "main.vol"}});
  run_keys({'m'});
  EXPECT_EQ(backend.row_trimmed(0), "    L entry 1");
  EXPECT_EQ(backend.row_trimmed(2), "    M entry 1");
  // Column 5 lies within the entry's text; the row above it must not be highlighted too.
  EXPECT_EQ(backend.attr(2, 5), lumo::attr_of(lumo::ATTR_SELECT));
  EXPECT_EQ(backend.attr(1, 5), lumo::attr_of(lumo::ATTR_MAIN));
}

// Unlike in an index, a letter leaves the selection alone and rings no bell; a digit rings it
// once.
TEST(ListDocument, LettersOnlyEchoAndDigitsAreInvalid) {
  TempDir dir;
  authoring::Library library;
  auto& vol = library.volume("main.vol", 7);
  vol.add("list", 'L').line("A list").reference("   Apple", "t").reference("   Mango", "t");
  vol.add("t", 'P').line("t");
  auto& backend = testing_support::start_library(library, "list", {{7, "main.vol"}});
  const std::string before = selected_line();
  const int bells = backend.bells();
  run_keys({'m'});
  EXPECT_EQ(message_text(backend), "m");
  EXPECT_EQ(selected_line(), before);
  EXPECT_EQ(backend.bells(), bells);
  run_keys({'4'});
  EXPECT_EQ(message_text(backend), "Invalid key.");
  EXPECT_EQ(backend.bells(), bells + 1);
}

// Used for both reference lines and bar index files. The keys move from the first choice to the
// one under test, so their number must follow the order of the lines.
struct EnterCase {
  const char* name;
  std::vector<std::uint16_t> keys;  // before Enter
  const char* row0;
  const char* message;
};
// GoogleTest finds this by the type's namespace and prints the name in place of the struct's raw
// bytes.
void PrintTo(const EnterCase& c, std::ostream* os) { *os << c.name; }

class ReferenceLines : public ::testing::TestWithParam<EnterCase> {};

TEST_P(ReferenceLines, EnterOpensTheTargetOrSaysWhyNot) {
  const EnterCase& c = GetParam();
  TempDir dir;
  authoring::Library library;
  auto& vol = library.volume("main.vol", 7);
  // The broken targets are written as raw text, since reference() takes a label and not the
  // digits. The last literal is split after \x1e because the B of "Big" would otherwise be read as
  // a further hex digit.
  vol.add("list", 'L')
      .line("Choices")
      .reference("Good", "target")
      .text("\x1eToo long\r12345678901 7\n")
      .text("\x1eUnconfigured\r100 9\n")
      .text("\x1e" "Big volume\r100 123456\n");
  vol.add("target", 'P').line("Target document");
  auto& backend = testing_support::start_library(library, "list", {{7, "main.vol"}});
  run_keys(c.keys);
  run_keys({lumo::KEY_ENTER});
  EXPECT_EQ(backend.row_trimmed(0), c.row0);
  EXPECT_EQ(message_text(backend), c.message);
}

// A number that can't be read and a volume that isn't configured end in the same message, with the
// list still shown. "100 9" reads well and fails only because volume 7 is the one configured.
const EnterCase enter_cases[] = {
    {"Good", {}, "Target document", ""},
    {"TooManyOffsetDigits", {lumo::KEY_DOWN}, "Choices", "Can't get document."},
    {"VolumeNotConfigured", {lumo::KEY_DOWN, lumo::KEY_DOWN}, "Choices", "Can't get document."},
    {"TooManyVolumeDigits", {lumo::KEY_DOWN, lumo::KEY_DOWN, lumo::KEY_DOWN}, "Choices",
     "Can't get document."},
};
// The names become parts of test names, so they must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Targets, ReferenceLines, ::testing::ValuesIn(enter_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A bad number only gives a message, but a choice line with no CR at all ends the reader.
TEST(ReferenceLineWithoutCr, IsFatal) {
  TempDir dir;
  authoring::Library library;
  library.volume("main.vol", 7).add("list", 'L').line("Choices").text("\x1eNo number here\n");
  testing_support::start_library(library, "list", {{7, "main.vol"}});
  EXPECT_TRUE(testing_support::ends_in_fatal_error(
      [] { run_keys({lumo::KEY_ENTER, 'x'}); },
      "select_doc: can't find doc nbr"));
}

class BarIndex : public ::testing::TestWithParam<EnterCase> {};

TEST_P(BarIndex, EnterOpensTheNamedFile) {
  const EnterCase& c = GetParam();
  TempDir dir;
  authoring::Library library;
  library.volume("main.vol", 7).add("start", 'P').line("Start page");
  // The name after a bar may follow blanks or a line end, and stops at the next blank: "two.txt
  // more" names two.txt. The first line, "|Menu", isn't shown, so row 0 is "First".
  testing_support::write_file("menu.txt",
                              "|Menu\nFirst|  one.txt\nSecond|\n  two.txt more\nThird|missing.txt\n");
  testing_support::write_file("one.txt", "File one\n");
  testing_support::write_file("two.txt", "File two\n");
  auto& backend = testing_support::start_library(library, "start", {{7, "main.vol"}},
                                                 {{lumo::KEY_F1, "@menu.txt"}});
  run_keys({lumo::KEY_F1});
  ASSERT_EQ(backend.row_trimmed(0), "First");
  run_keys(c.keys);
  run_keys({lumo::KEY_ENTER});
  EXPECT_EQ(backend.row_trimmed(0), c.row0);
  EXPECT_EQ(message_text(backend), c.message);
}

const EnterCase bar_cases[] = {
    {"NameAfterBlanks", {}, "File one", ""},
    {"BarEndsTheLine", {lumo::KEY_DOWN}, "File two", ""},
    {"MissingFile", {lumo::KEY_DOWN, lumo::KEY_DOWN}, "First", "Document not found: missing.txt"},
};
INSTANTIATE_TEST_SUITE_P(Files, BarIndex, ::testing::ValuesIn(bar_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LinkModeEnter, SelectionLineWithoutMarkColumnIsNoSelection) {
  TempDir dir;
  authoring::Library library;
  auto& vol = library.volume("main.vol", 7);
  // The label leads to a real document, so following it by mistake would change row 0.
  vol.add("start", 'M').label("A", "one").line("Go <A> there");
  vol.add("one", 'P').line("Document one");
  auto& backend = testing_support::start_library(library, "start", {{7, "main.vol"}});
  // With a position set, the notice below can come only from the missing column.
  ASSERT_NE(lumo::get_sel_pos(), 0);
  // A line without a mark column names no label: nothing before the line is read
  // as one, and the table's first entry is not followed.
  lumo::set_sel_col(-1);
  run_keys({lumo::KEY_ENTER});
  EXPECT_EQ(message_text(backend), "No selection.");
  EXPECT_EQ(backend.row_trimmed(0), "Go <A> there");
}

// messages runs parallel to keys and must be at least as long, as the test indexes it by key.
struct NothingCase {
  const char* name;
  char kind;
  const char* text;
  std::vector<std::string> args;
  std::vector<std::uint16_t> keys;
  std::vector<std::string> messages;  // after each key
};
void PrintTo(const NothingCase& c, std::ostream* os) { *os << c.name; }

class KeysWithoutTarget : public ::testing::TestWithParam<NothingCase> {};

TEST_P(KeysWithoutTarget, ShowTheirNotice) {
  const NothingCase& c = GetParam();
  TempDir dir;
  authoring::Library library;
  library.volume("main.vol", 7).add("start", c.kind).line(c.text);
  auto& backend = testing_support::start_library(library, "start", {{7, "main.vol"}}, {}, c.args);
  // Keys are sent one at a time, because a later key can replace the message of the one before.
  for (std::size_t i = 0; i < c.keys.size(); ++i) {
    run_keys({c.keys[i]});
    EXPECT_EQ(message_text(backend), c.messages[i]) << i;
  }
  EXPECT_EQ(backend.row_trimmed(0), c.text);
}

// Enter without a target differs by kind of document: 'P' refuses the key, 'M' reports no
// selection, and 'L' stays silent on a line that is no choice. The toggle takes two presses in one
// reader to show both states.
const NothingCase nothing_cases[] = {
    {"EnterInPlainDocument", 'P', "Plain text", {}, {lumo::KEY_ENTER}, {"Invalid key."}},
    {"EnterWithoutSelectedMark", 'M', "No marks here", {}, {lumo::KEY_ENTER}, {"No selection."}},
    {"EnterOnLineThatIsNoChoice", 'L', "Not a choice", {}, {lumo::KEY_ENTER}, {""}},
    {"ShowControlNeedsDebug", 'P', "Plain text", {}, {lumo::KEY_ALT_F8}, {"Invalid key."}},
    {"ShowControlToggles", 'P', "Plain text", {"-debug"}, {lumo::KEY_ALT_F8, lumo::KEY_ALT_F8},
     {"show-control is on.", "show-control is off."}},
};
INSTANTIATE_TEST_SUITE_P(Notices, KeysWithoutTarget, ::testing::ValuesIn(nothing_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
