// A converted manual in the reader: Next, Prev and Up one key away, menu entries and
// cross-references followed by their labels, Esc back to the manual's Top, and links
// to anchors and index entries opening their target at the line they name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "info_fixture.h"
#include "lumovol_run.h"
#include "screen/keys.h"
#include "support/reader_fixture.h"
#include "support/temp_dir.h"

namespace {

using info_fixture::FixtureNode;
using testing_support::run_keys;
using testing_support::TempDir;
using testing_support::write_file;

// Apart from the index entry, no menu and no pointer of another node names Second, so the tests
// reach it only through the anchor Place or that entry.
std::vector<FixtureNode> manual() {
  // Forty lines put the anchor far down its node, so a link that opened Second at its start would
  // show other text in row 1.
  std::string filler;
  for (int i = 1; i <= 40; ++i) filler += "Filler line " + std::to_string(i) + ".\n";
  return {
      {"Top", "First", "", "(dir)", "\nThe manual.\n\n* Menu:\n\n* First::     The first.\n* Index::     The index.\n"},
      {"First", "Index", "Top", "Top", "\nSee *note the far place: Place.\n"},
      {"Second", "", "", "Top", "\n" + filler + "@@Place@@The place itself.\nAfter it.\n"},
      {"Index", "", "First", "Top",
       "\n" + std::string("\0\b[index\0\b]", 11) + "\n* Menu:\n\n* filler 30:      Second.     (line 32)\n"},
  };
}

class ReadingConverted : public ::testing::Test {
 protected:
  // A failed ASSERT leaves SetUp before pc_ is set; GoogleTest then skips the test's body, so
  // row() does not meet the null pointer.
  void SetUp() override {
    write_file("t.info", info_fixture::manual_file("t.info", manual()));
    const LumovolResult r = run_tool({"info", "-o", "lib", "./t.info"});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(::chdir("lib"), 0);
    pc_ = &testing_support::start_reader();
  }
  std::string row(int r) const { return pc_->row_trimmed(r); }
  TempDir dir;
  pc::ScriptedBackend* pc_ = nullptr;
};

TEST_F(ReadingConverted, PointersMenusAndEscape) {
  EXPECT_EQ(row(0), " t: Top");
  EXPECT_EQ(row(1), "<N> Next: First   Up: (dir)");
  run_keys({'n'});
  EXPECT_EQ(row(0), " t: First");
  run_keys({'u'});
  EXPECT_EQ(row(0), " t: Top");
  run_keys({'B'});
  EXPECT_EQ(row(0), " t: Index");
  run_keys({'p', lumo::KEY_ESC});
  EXPECT_EQ(row(0), " t: Top");
}

TEST_F(ReadingConverted, AnAnchorsReferenceOpensAtItsLine) {
  // The first key goes to First, the second follows the label A of its reference.
  run_keys({'n', 'A'});
  EXPECT_EQ(row(0), " t: Second");
  EXPECT_EQ(row(1), "The place itself.");
  run_keys({lumo::KEY_F6});
  EXPECT_EQ(row(0), " t: First");
}

TEST_F(ReadingConverted, AnIndexEntryOpensAtItsLine) {
  run_keys({'B'});
  ASSERT_EQ(row(0), " t: Index");
  run_keys({lumo::KEY_ENTER});
  EXPECT_EQ(row(0), " t: Second");
  EXPECT_EQ(row(1), "Filler line 30.");
}

}  // namespace
