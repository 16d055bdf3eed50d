// Following link table entries: key links, function links, link marks under the
// selection, and targets that do not open.
#include <gtest/gtest.h>

#include "links/document_loader.h"
#include "links_fixture.h"
#include "navigation/link_following.h"
#include "platform/backend.h"
#include "screen/keys.h"
#include "store/store_state.h"
#include "support/fatal_expectation.h"
#include "support/reader_fixture.h"

namespace {

using testing_support::message_text;
using testing_support::exit_status_of;
using testing_support::run_keys;
using testing_support::TempDir;

// Everything the window shows: rows 0 to 23, characters and attributes.
std::vector<std::string> window_of(const pc::ScriptedBackend& backend) {
  // Text and attributes alternate, giving 48 strings, so comparing two results catches a moved
  // highlight as well as changed characters. The message line is not among these rows, which lets
  // a test expect a new message and an unchanged window together.
  std::vector<std::string> rows;
  for (int r = 0; r < 24; ++r) {
    rows.push_back(backend.row_text(r));
    rows.push_back(backend.attr_row(r));
  }
  return rows;
}

// F2 carries function 1 in the start document and function 2 in "one", so the effect of the key
// depends on which document is open. F3 carries 3, a number with no function behind it.
class FunctionLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& vol = library.volume("main.vol", 7);
    vol.add("start", 'X')
        .label("A", "one")
        .function_key(lumo::KEY_F2, 1)
        .function_key(lumo::KEY_F3, 3)
        .line("Start page");
    vol.add("one", 'P').function_key(lumo::KEY_F2, 2).line("Document one");
    backend = &testing_support::start_library(library, "start", {{7, "main.vol"}});
  }
  TempDir dir;
  authoring::Library library;
  pc::ScriptedBackend* backend = nullptr;
};

TEST_F(FunctionLinks, OneAsksForTheExitConfirmation) {
  // The answer is queued behind F2, so the confirmation finds it waiting. Declining is tried first
  // because accepting ends the program.
  run_keys({lumo::KEY_F2, 'n'});
  EXPECT_EQ(message_text(*backend), "Exit cancelled.");
  EXPECT_EQ(backend->row_trimmed(0), "Start page");
  EXPECT_EQ(exit_status_of([] { run_keys({lumo::KEY_F2, 'y'}); }), 0);
}

// The exit link reads its entry from the first buffer; declining the exit must give
// the reading place back, not leave it at the start of the document's header.
TEST(FunctionLinkPlace, DeclinedExitKeepsTheReadingPlace) {
  TempDir dir;
  authoring::Library library;
  auto& doc = library.volume("main.vol", 7).add("doc", 'P').function_key(lumo::KEY_F2, 1);
  for (int i = 0; i < 800; ++i) doc.line("line " + std::to_string(i));
  auto& backend = testing_support::start_library(library, "doc", {{7, "main.vol"}});
  run_keys({lumo::KEY_END});
  // The link table is read from the first buffer. If the reading place were still in that buffer,
  // the test could pass without anything having been given back.
  ASSERT_NE(lumo::cur_doc.cur_buf->pos, 0u);
  const lumo::current_doc_t& cur = lumo::cur_doc;
  // The place is compared as an offset in the text, the buffer's position plus the distance into
  // its data, because the same text may come back in another buffer at another address.
  auto reading_offset = [&cur] {
    return cur.cur_buf->pos + static_cast<std::uint32_t>(cur.cur_ptr - cur.cur_buf->data);
  };
  const std::uint32_t place = reading_offset();
  run_keys({lumo::KEY_F2, 'n'});
  EXPECT_EQ(message_text(backend), "Exit cancelled.");
  EXPECT_EQ(reading_offset(), place);
  run_keys({lumo::KEY_UP});
  EXPECT_EQ(backend.row_trimmed(23), "line 798");
}

TEST_F(FunctionLinks, TwoGoesToThePreviousDocument) {
  // Following A first gives the reader a previous document to return to.
  run_keys({'A'});
  ASSERT_EQ(backend->row_trimmed(0), "Document one");
  run_keys({lumo::KEY_F2});
  EXPECT_EQ(backend->row_trimmed(0), "Start page");
  EXPECT_EQ(message_text(*backend), "Previous document.");
}

TEST_F(FunctionLinks, OtherNumbersAreFatal) {
  EXPECT_TRUE(testing_support::ends_in_fatal_error(
      [] { run_keys({lumo::KEY_F3, 'x'}); },
      "Bad function number"));
}

TEST(RunFunctionLink, DocumentTargetsAreNoFunction) {
  // Both entries end in four FF bytes, and the second also opens with one. It differs from a full
  // run of FF by a single bit in its second byte, so neither the tail nor the first byte alone may
  // decide that an entry is a function link. A result of 0 means that no function was run.
  const std::uint8_t document[6] = {0x00, 0x07, 0xFF, 0xFF, 0xFF, 0xFF};
  const std::uint8_t almost[6] = {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(lumo::run_function_link(document), 0);
  EXPECT_EQ(lumo::run_function_link(almost), 0);
}

// The volume other.vol is written to disk but left out of the configuration, so A and F4 have a
// real target that still cannot be opened. B leads to a configured volume and shows that the
// reader goes on working after a failure.
class FailedLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& vol = library.volume("main.vol", 7);
    auto& start = vol.add("start", 'M')
                      .label("A", "away", "other.vol")
                      .label("B", "one")
                      .key(lumo::KEY_F4, "away", "other.vol")
                      .line("[Title]")
                      .line("<A> Far away  <B> Document one");
    for (int i = 0; i < 40; ++i) start.line("filler " + std::to_string(i));
    vol.add("one", 'P').line("Document one");
    library.volume("other.vol", 9).add("away", 'P').line("Far away");
    backend = &testing_support::start_library(library, "start", {{7, "main.vol"}});
    run_keys({lumo::KEY_PGDN, lumo::KEY_PGUP});  // a window that is not simply the first page
  }
  TempDir dir;
  authoring::Library library;
  pc::ScriptedBackend* backend = nullptr;
};

TEST_F(FailedLinks, KeyLinkThatDoesNotOpenLeavesTheWindow) {
  const auto before = window_of(*backend);
  lumo::docid_t doc{};
  // The docid is copied because cur_doc is live state: a pointer into it would later be compared
  // with itself and always agree.
  std::copy(lumo::cur_doc.docid, lumo::cur_doc.docid + 64, doc.begin());
  run_keys({lumo::KEY_F4});
  EXPECT_EQ(message_text(*backend), "Can't get document.");
  EXPECT_EQ(window_of(*backend), before);
  EXPECT_TRUE(lumo::docid_equal(lumo::cur_doc.docid, doc.data()));
  // The notice lasts until the next key, which clears the message line.
  run_keys({lumo::KEY_DOWN});
  EXPECT_EQ(message_text(*backend), "");
}

TEST_F(FailedLinks, SelectedMarkIsFollowedWithEnter) {
  const auto before = window_of(*backend);
  // The selection rests on the mark of A here, so Enter follows the link that fails. One Down then
  // moves it to B, which opens.
  run_keys({lumo::KEY_ENTER});
  EXPECT_EQ(message_text(*backend), "Can't get document.");
  EXPECT_EQ(window_of(*backend), before);
  run_keys({lumo::KEY_DOWN, lumo::KEY_ENTER});
  EXPECT_EQ(backend->row_trimmed(0), "Document one");
}

struct GuardCase {
  bool with_table;
  const char* message;
};
void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.message; }

// Both cases ask for "Q". Without a table golink stops with error 1; with a table that holds only
// A the search finds nothing and it stops with error 2.
class GolinkGuards : public ::testing::TestWithParam<GuardCase> {};

TEST_P(GolinkGuards, TableMissingOrKeyUnknownIsAnInternalError) {
  const GuardCase& c = GetParam();
  TempDir dir;
  authoring::Library library;
  auto& doc = library.volume("main.vol", 7).add("doc", 'P');
  if (c.with_table) doc.label("A", "doc");
  doc.line("text");
  testing_support::write_library(library);
  testing_support::write_config("doc", {{7, "main.vol"}});
  auto& backend = links_test::prepare_reader();
  ASSERT_EQ(lumo::load_doc(links_test::docid_of(library, "doc", "main.vol").data()), 1);
  // This is the question to ask before calling golink, which treats a key without an entry as
  // fatal instead of returning a failure.
  EXPECT_EQ(lumo::has_key_link("Q"), 0);
  backend.press('x');
  EXPECT_TRUE(testing_support::ends_in_fatal_error([] { lumo::golink("Q"); }, c.message));
}

const GuardCase guard_cases[] = {{false, "golink: internal error 1"},
                                 {true, "golink: internal error 2"}};
INSTANTIATE_TEST_SUITE_P(Guards, GolinkGuards, ::testing::ValuesIn(guard_cases));

TEST(HasKeyLink, FindsKeysAndLeavesThePlace) {
  TempDir dir;
  authoring::Library library;
  auto& doc = library.volume("main.vol", 7).add("doc", 'P').key(lumo::KEY_F1, "doc");
  for (int i = 0; i < 800; ++i) doc.line("line " + std::to_string(i));
  testing_support::write_library(library);
  testing_support::write_config("doc", {{7, "main.vol"}});
  links_test::prepare_reader();
  ASSERT_EQ(lumo::load_doc(links_test::docid_of(library, "doc", "main.vol").data()), 1);
  lumo::prev_line(0);  // the reading place goes to the last buffer
  // The search reads the table from the first buffer, so only a place outside that buffer shows
  // whether it is given back.
  ASSERT_NE(lumo::cur_doc.cur_buf->pos, 0u);
  lumo::buf* place_buf = lumo::cur_doc.cur_buf;
  std::uint8_t* place = lumo::cur_doc.cur_ptr;
  // The two bytes are F1 as the table stores it, and the second call differs from it in the last
  // byte only. The place is checked after a hit and a miss, so both ways out of the search must
  // restore it.
  EXPECT_EQ(lumo::has_key_link("\x02\x3B"), 1);
  EXPECT_EQ(lumo::has_key_link("\x02\x3C"), 0);
  EXPECT_EQ(lumo::cur_doc.cur_buf, place_buf);
  EXPECT_EQ(lumo::cur_doc.cur_ptr, place);
}

}  // namespace
