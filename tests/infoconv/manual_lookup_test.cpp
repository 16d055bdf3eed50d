// Finding manuals as info finds them, and the directory merged from the dir files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "info_fixture.h"
#include "manual_lookup.h"
#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;
using testing_support::write_file;
using ::testing::ElementsAre;

std::string dir_file(const std::string& sections) {
  return "This is the dir file.\n" + info_fixture::kSeparator + "\nFile: dir,\tNode: Top\n\n* Menu:\n" + sections;
}

class ManualLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::mkdir("a", 0700), 0);
    ASSERT_EQ(::mkdir("b", 0700), 0);
    write_file("a/one.info.gz", info_fixture::gzip("x"));
    write_file("b/one.info", "y");
    write_file("b/two", "z");
    write_file("b/Three.info.bz2", "w");
  }
  TempDir dir;
};

TEST_F(ManualLookup, SearchPathFollowsInfopath) {
  const std::string a = dir.path() + "/a", b = dir.path() + "/b";
  EXPECT_THAT(infoconv::info_search_path((a + ":" + b + ":" + a + ":" + dir.path() + "/missing").c_str()),
              ElementsAre(a, b));
  // An empty entry stands for the standard directories, after those given.
  const std::vector<std::string> with_standard = infoconv::info_search_path((b + ":").c_str());
  ASSERT_FALSE(with_standard.empty());
  EXPECT_EQ(with_standard[0], b);
}

TEST_F(ManualLookup, NamesWithTheSuffixesInfoFilesCarry) {
  const std::vector<std::string> path = {"a", "b"};
  EXPECT_EQ(infoconv::find_manual("one", path), "a/one.info.gz");  // the first directory wins
  EXPECT_EQ(infoconv::find_manual("two", path), "b/two");
  EXPECT_EQ(infoconv::find_manual("Three", path), "b/Three.info.bz2");
  EXPECT_EQ(infoconv::find_manual("three", path), std::nullopt);
  EXPECT_EQ(infoconv::find_manual("b/one", path), "b/one.info");  // a path, with its suffix
  EXPECT_EQ(infoconv::find_manual("b/one.info", path), "b/one.info");
  EXPECT_EQ(infoconv::find_manual("nothing", path), std::nullopt);
  EXPECT_EQ(infoconv::find_manual("", path), std::nullopt);
}

// The dir files of every directory merge: sections of one title become one, an entry
// seen twice is kept once, and the manuals come in the directory's order.
TEST_F(ManualLookup, DirFilesMergeIntoOneDirectory) {
  write_file("a/dir", dir_file("\nBasics\n* One: (one).            The first manual.\n"
                               "* Two part: (two)Part.    A part of the second,\n"
                               "                            described at length.\n"));
  write_file("b/dir", dir_file("\nBasics\n* One: (one).            The first manual.\n"
                               "Other\n* Gone: (gone).          Not installed.\n* Three: (Three).  Third.\n"));
  const infoconv::Directory d = infoconv::read_directory({"a", "b"});
  EXPECT_THAT(d.dir_files, ElementsAre("a/dir", "b/dir"));
  ASSERT_EQ(d.sections.size(), 2u);
  EXPECT_EQ(d.sections[0].title, "Basics");
  ASSERT_EQ(d.sections[0].entries.size(), 2u);
  EXPECT_EQ(d.sections[0].entries[1].label, "Two part");
  EXPECT_EQ(d.sections[0].entries[1].manual, "two");
  EXPECT_EQ(d.sections[0].entries[1].node, "Part");
  EXPECT_EQ(d.sections[0].entries[1].description, "A part of the second, described at length.");
  EXPECT_EQ(d.sections[1].title, "Other");
  std::vector<std::string> missing;
  EXPECT_THAT(infoconv::directory_manuals(d, {"a", "b"}, &missing),
              ElementsAre("a/one.info.gz", "b/two", "b/Three.info.bz2"));
  EXPECT_THAT(missing, ElementsAre("gone"));
}

// A name is a dir entry's label before it is a file's name, and the beginning of a label
// after both: as "info ls" opens coreutils at 'ls invocation'.
TEST_F(ManualLookup, ANameIsADirEntrysLabelThenAFileThenALabelsBeginning) {
  write_file("b/dir", dir_file("\nBasics\n* one: (two)Part One.   The label of a file's name.\n"
                               "* Gone thing: (gone).   Not installed.\n"
                               "* Gone: (gone).   Not installed either.\n"
                               "* Two Lines: (Three)Top.   A Top named.\n"
                               "* Twofold: (one).   Begins as the file two does.\n"));
  const std::vector<std::string> path = {"a", "b"};
  struct Case {
    const char* name;
    const char* file;  // nullptr: nothing found
    const char* node;
  } cases[] = {
      {"one", "b/two", "Part One"},     // the label beats the file one.info.gz
      {"ONE", "b/two", "Part One"},     // case ignored
      {"two lines", "b/Three.info.bz2", ""},  // a Top named is the manual's Top
      {"two", "b/two", ""},             // the file beats the label Two Lines begins with
      {"twof", "a/one.info.gz", ""},    // the beginning of a label, the first in order
      {"gone", nullptr, ""},            // an entry of a manual not installed is passed over
      {"b/one", "b/one.info", ""},      // a path is only a file
      {"nothing", nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<infoconv::ManualPlace> place = infoconv::look_up_manual(c.name, path);
    if (c.file == nullptr) {
      EXPECT_EQ(place, std::nullopt);
      continue;
    }
    ASSERT_TRUE(place);
    EXPECT_EQ(place->main_file, c.file);
    EXPECT_EQ(place->node, c.node);
  }
}

}  // namespace
