// lumovol build, then list, check and cat agree with the sources.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "lumovol_run.h"
#include "support/temp_dir.h"

using ::testing::HasSubstr;
using testing_support::TempDir;
using testing_support::write_file;

namespace {

// Builds two volumes that refer to each other, then reads them back with list, check and cat. The
// RoundTrip fixture writes the configuration and both sources and builds them before each test;
// the numbers 1000 and 7 come from this configuration, since the @volume lines give none. Both
// sources go into one build because each names documents of the other. The tests after the fixture
// build the volumes one at a time and try the command line itself.
const char* const config =
    "Config\nentry start\ndomain d\nentry start\nvolumes\n1000 menu.vol\n7 text.vol\nendvolumes\n"
    "enddomain\nendconfig\n";

// Holds three kinds of target: a bare name found in the other volume, the command :exit, and a
// name with its volume in parentheses.
const char* const menu_source =
    "@volume menu.vol\n"
    "@doc start menu\n"
    "@link A story\n"
    "@link Q :exit\n"
    "@key F2 (text.vol)notes\n"
    "[Contents]\n"
    "  <A> The story\n"
    "  <Q> Quit\n";

// "@@" at the start of a line stands for a plain "@", and "\[" for a bracket that is not markup.
// The empty line before the second @doc does not reach the story's text, as the cat test shows.
const char* const text_source =
    "@volume text.vol\n"
    "@doc story\n"
    "Once upon a time, \xc3\xa9t\xc3\xa9 in [bold] and a \\[ bracket.\n"
    "@@at sign line\n"
    "\n"
    "@doc notes index\n"
    "@ref story    Story\n"
    "@ref (menu.vol)start    Start\n";

class RoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    write_file("lumo.cfg", config);
    write_file("menu.lsrc", menu_source);
    write_file("text.lsrc", text_source);
    // The result is kept, not asserted, so that the first test can report the status and error
    // text.
    built = run_tool({"build", "menu.lsrc", "text.lsrc"});
  }
  TempDir dir;
  LumovolResult built;
};

TEST_F(RoundTrip, BuildWritesEveryVolumeNamed) {
  EXPECT_EQ(built.status, 0) << built.err;
  EXPECT_TRUE(testing_support::file_exists("menu.vol"));
  EXPECT_TRUE(testing_support::file_exists("text.vol"));
}

// The rows of a listing after its heading, each as "kind links name" (the offset and
// size columns left out).
std::vector<std::string> kinds_links_names(const std::string& listing) {
  std::istringstream rows(listing);
  std::string row;
  std::getline(rows, row);  // the heading
  std::vector<std::string> out;
  while (std::getline(rows, row)) {
    std::istringstream columns(row);
    std::string offset, kind, size, links, name;
    // Extraction splits at white space, so this works only for document names without blanks.
    columns >> offset >> kind >> size >> links >> name;
    out.push_back(kind + " " + links + " " + name);
  }
  return out;
}

TEST_F(RoundTrip, ListShowsKindsLinksAndNames) {
  auto listed = run_tool({"list", "menu.vol"});
  ASSERT_EQ(listed.status, 0) << listed.err;
  // "start": two @link lines and one @key line.
  EXPECT_EQ(kinds_links_names(listed.out), std::vector<std::string>{"menu 3 start"}) << listed.out;
  auto text = run_tool({"list", "text.vol"});
  ASSERT_EQ(text.status, 0) << text.err;
  // Reference lines are text, not link table entries.
  EXPECT_EQ(kinds_links_names(text.out),
            (std::vector<std::string>{"plain 0 story", "index 0 notes"}))
      << text.out;
}

TEST_F(RoundTrip, CheckFindsNoProblemsAndFollowsCrossVolumeTargets) {
  auto checked = run_tool({"check", "menu.vol", "text.vol"});
  EXPECT_EQ(checked.status, 0) << checked.err;
  // Counts start, story and notes, across both volumes.
  EXPECT_THAT(checked.out, HasSubstr("3 documents checked"));
}

TEST_F(RoundTrip, CatShowsTheTextAsTheReaderDoes) {
  auto shown = run_tool({"cat", "text.vol", "story"});
  ASSERT_EQ(shown.status, 0) << shown.err;
  // Each markup bracket is shown as a blank, so "in [bold] and" becomes "in  bold  and" with two
  // blanks on either side.
  EXPECT_EQ(shown.out,
            "Once upon a time, \xc3\xa9t\xc3\xa9 in  bold  and a [ bracket.\n"
            "@at sign line\n");
  auto raw = run_tool({"cat", "--raw", "text.vol", "story"});
  // The stored bytes keep the brackets and the backslash, and each accented letter is the single
  // byte 82h; only "@@" was already resolved by the build.
  EXPECT_EQ(raw.out, "Once upon a time, \x82t\x82 in [bold] and a \\[ bracket.\n@at sign line\n");
}

TEST_F(RoundTrip, ReferenceLinesCarryTheTargetRecordAndVolume) {
  auto raw = run_tool({"cat", "--raw", "text.vol", "notes"});
  auto listed = run_tool({"list", "text.vol"});
  // The story's record offset, as listed, is the number written after the CR.
  std::istringstream rows(listed.out);
  std::string row, story_offset;
  while (std::getline(rows, row))
    if (row.find("story") != std::string::npos) story_offset = row.substr(0, 8);
  story_offset.erase(0, story_offset.find_first_not_of(' '));
  EXPECT_THAT(raw.out, HasSubstr("\x1e   Story\r" + story_offset + " 7\n"));
}

TEST_F(RoundTrip, SameSourcesGiveTheSameBytes) {
  std::string first = testing_support::read_file("text.vol");
  ASSERT_EQ(run_tool({"build", "menu.lsrc", "text.lsrc"}).status, 0);
  // The second build writes over text.vol, so equal bytes show that nothing in the file varies
  // from run to run.
  EXPECT_EQ(testing_support::read_file("text.vol"), first);
}

TEST(LumovolTargets, ResolvesIntoAVolumeBuiltEarlier) {
  TempDir dir;
  write_file("lumo.cfg", config);
  write_file("menu.lsrc", "@volume menu.vol\n@doc start menu\n@link A story\n  <A> story\n");
  write_file("text.lsrc", "@volume text.vol\n@doc story\nhello\n");
  ASSERT_EQ(run_tool({"build", "text.lsrc"}).status, 0);
  // Only the menu source is given here, so "story" has to be found in the text.vol already on
  // disk, which lumo.cfg lists.
  auto built = run_tool({"build", "menu.lsrc"});
  EXPECT_EQ(built.status, 0) << built.err;
  EXPECT_EQ(run_tool({"check", "menu.vol"}).status, 0);
}

TEST(LumovolUsage, HelpAndBadCommandLines) {
  for (const char* command : {"build", "list", "check", "cat", "text"}) {
    auto help = run_tool({command, "--help"});
    EXPECT_EQ(help.status, 0) << command;
    EXPECT_THAT(help.out, HasSubstr("usage: lumovol")) << command;
  }
  // Status 2 marks a wrong command line: no command, an unknown one, or too few arguments. Faults
  // in the files themselves give 1.
  EXPECT_EQ(run_tool({}).status, 2);
  EXPECT_EQ(run_tool({"frobnicate"}).status, 2);
  EXPECT_EQ(run_tool({"list"}).status, 2);
  EXPECT_EQ(run_tool({"cat", "only-one-argument"}).status, 2);
}

}  // namespace
