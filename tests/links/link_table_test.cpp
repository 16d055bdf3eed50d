// The link table: finding entries by key bytes, stepping through them by handles,
// and reading it from the first buffer wherever the reading place is.
#include <gtest/gtest.h>

#include <string>

#include "links/document_loader.h"
#include "links/link_table.h"
#include "links/links_state.h"
#include "links_fixture.h"
#include "screen/keys.h"
#include "store/store_state.h"
#include "store/text_buffers.h"

namespace {

using links_test::docid_of;
using testing_support::TempDir;

authoring::Link raw(std::uint8_t b1, std::uint8_t b2) {
  return links_test::raw_key_link(b1, b2, "table");
}

std::string key_bytes(const std::uint8_t* entry) {
  // The string always has two bytes, so a one-letter label compares as the letter and a NUL. The
  // four-character "none" for a null entry cannot be mistaken for a key.
  return entry ? std::string{static_cast<char>(entry[0]), static_cast<char>(entry[1])} : "none";
}

class LinkTable : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& vol = library.volume("main.vol", 7);
    auto& table = vol.add("table", 'X');
    // The order of entries matters to the searches: AB stands before A, so a search for "A" meets
    // AB first.
    table.link(raw(0x02, 0x3B))       // F1
        .link(raw(0x02, 0x61))        // scan code 61h
        .label("AB", "table")
        .label("A", "table")
        .label("b", "table")
        .line("text");
    vol.add("bare", 'P').line("no table");
    // Three entries of nine bytes put the handles at first, first + 9 and first + 18. The 1500
    // lines make the text too long for one buffer, so the reading place can be moved away from the
    // table.
    auto& big = vol.add("big", 'M').label("A", "big").label("B", "big").label("C", "big");
    for (int i = 0; i < 1500; ++i) big.line("line " + std::to_string(i) + " of a long document");
    testing_support::write_library(library);
    testing_support::write_config("table", {{7, "main.vol"}});
    links_test::prepare_reader();
  }
  void load(const std::string& name) {
    ASSERT_EQ(lumo::load_doc(docid_of(library, name, "main.vol").data()), 1);
  }
  TempDir dir;
  authoring::Library library;
};

TEST_F(LinkTable, FindsTheFirstEntryThatBeginsWithTheKeyString) {
  load("table");
  // The search is called with the first buffer current, since that is where the table lies.
  lumo::first_buf();
  // A key matches as a prefix, without regard to case, and the first match in table order wins. So
  // "a" gives AB, the empty key gives the first entry, and "ABC" gives nothing because a name has
  // only two bytes.
  const struct {
    std::string key;
    std::string found;
  } cases[] = {
      {"\x02\x3B", "\x02\x3B"},
      {"\x02\x41", std::string("\x02\x61")},  // F7 agrees with 61h: capitals fold
      {"A", "AB"},
      {"a", "AB"},
      {"AB", "AB"},
      {"B", std::string("b\0", 2)},
      {"X", "none"},
      {"ABC", "none"},
      {"", "\x02\x3B"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(key_bytes(lumo::find_link_entry(c.key.c_str())), c.found);
  }
}

TEST_F(LinkTable, NextLinkEntryStepsThroughTheTableByNineBytes) {
  load("big");
  // Handle 0 both starts the walk and ends it: passing 0 gives the first entry, and 0 comes back
  // after the last.
  const std::uint32_t first = lumo::next_link_entry(0);
  ASSERT_NE(first, 0u);
  EXPECT_EQ(lumo::next_link_entry(first), first + 9);
  EXPECT_EQ(lumo::next_link_entry(first + 9), first + 18);
  EXPECT_EQ(lumo::next_link_entry(first + 18), 0u);
  EXPECT_EQ(key_bytes(lumo::link_entry_name(first)), std::string("A\0", 2));
  EXPECT_EQ(key_bytes(lumo::link_entry_name(first + 18)), std::string("C\0", 2));
  EXPECT_EQ(lumo::link_entry_name(0), nullptr);
}

TEST_F(LinkTable, HandlesThatNameNoEntryGiveNothing) {
  load("big");
  const std::uint32_t first = lumo::next_link_entry(0);
  // In turn: a handle between two entries, one just past the third (3 * 9 = 27), one a whole entry
  // before the table, a small number, and the largest value, where adding 9 in 32 bits would wrap
  // round to 8.
  for (std::uint32_t handle : {first + 1, first + 27, first - 9, 5u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(handle);
    EXPECT_EQ(lumo::next_link_entry(handle), 0u);
    EXPECT_EQ(lumo::link_entry_name(handle), nullptr);
  }
}

TEST_F(LinkTable, DocumentWithoutTableHasNoEntries) {
  load("bare");
  // An offset of 0 marks a document without a table, so any handle, even a plausible one such as
  // 200, must be turned down.
  EXPECT_EQ(lumo::cur_doc.link_off, 0);
  EXPECT_EQ(lumo::next_link_entry(0), 0u);
  EXPECT_EQ(lumo::link_entry_name(0), nullptr);
  EXPECT_EQ(lumo::link_entry_name(200), nullptr);
}

TEST_F(LinkTable, ReadingFromALaterBufferGivesThePlaceBack) {
  load("big");
  lumo::textpos last = lumo::prev_line(0);
  ASSERT_EQ(links_test::line_at(last), "line 1499 of a long document");
  ASSERT_NE(lumo::cur_doc.cur_buf->pos, 0u);
  lumo::buf* place_buf = lumo::cur_doc.cur_buf;
  std::uint8_t* place = lumo::cur_doc.cur_ptr;

  const std::uint32_t first = lumo::next_link_entry(0);
  EXPECT_EQ(lumo::cur_doc.cur_buf, place_buf);
  EXPECT_EQ(lumo::cur_doc.cur_ptr, place);
  // The pool's list is checked as well as the place: the buffer being read must again be the one
  // at buf_pool->prev.
  EXPECT_EQ(lumo::buf_pool->prev, place_buf);
  EXPECT_EQ(lumo::next_link_entry(first), first + 9);
  EXPECT_EQ(key_bytes(lumo::link_entry_name(first + 9)), std::string("B\0", 2));
  EXPECT_EQ(lumo::cur_doc.cur_buf, place_buf);
  EXPECT_EQ(lumo::cur_doc.cur_ptr, place);
}

}  // namespace
