// The folder the reader runs in: one per user whatever the manual, with a short link to
// each library, so that the configuration's name fits the reader's limit and the
// colours file outlives every conversion.

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "reader_home.h"
#include "saved_variable.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using lumoinfo_test::SavedVariable;
using testing_support::read_file;
using testing_support::write_file;

// Counted without the '.cfg' ending, which the tests add themselves when they open the file; a
// name of exactly 59 characters still passes.
constexpr std::size_t kReaderNameLimit = 59;

TEST(ReaderHome, FollowsTheEnvironmentAndIsPrivate) {
  testing_support::TempDir dir;
  // Saved before the first setenv, so the destructors put both variables back even when an ASSERT
  // leaves the test early.
  SavedVariable xdg("XDG_CONFIG_HOME"), home("HOME");
  std::string error;
  setenv("XDG_CONFIG_HOME", (dir.path() + "/config").c_str(), 1);
  EXPECT_EQ(lumoinfo::reader_home(&error), dir.path() + "/config/lumoinfo") << error;
  struct stat info;
  ASSERT_EQ(stat((dir.path() + "/config/lumoinfo").c_str(), &info), 0);
  // The mask drops the file type bits that st_mode also carries, leaving the permissions to
  // compare.
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  // A relative XDG_CONFIG_HOME is passed over, and the folder goes under .config in HOME.
  setenv("XDG_CONFIG_HOME", "relative", 1);
  setenv("HOME", dir.path().c_str(), 1);
  EXPECT_EQ(lumoinfo::reader_home(&error), dir.path() + "/.config/lumoinfo") << error;

  // With neither variable set there is no place for the folder: the result is empty and the error
  // says something.
  unsetenv("XDG_CONFIG_HOME");
  unsetenv("HOME");
  EXPECT_EQ(lumoinfo::reader_home(&error), "");
  EXPECT_NE(error, "");
}

TEST(ReaderHome, AFolderOthersCanWriteIsRefused) {
  testing_support::TempDir dir;
  SavedVariable xdg("XDG_CONFIG_HOME");
  setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
  fs::create_directory(dir.path() + "/lumoinfo");
  // A separate chmod, because the umask would take the write bits for others off a newly created
  // folder. The existing folder is then refused, not tightened to 0700.
  chmod((dir.path() + "/lumoinfo").c_str(), 0777);
  std::string error;
  EXPECT_EQ(lumoinfo::reader_home(&error), "");
  EXPECT_NE(error.find("only you can write"), std::string::npos) << error;
}

// Two generations of one manual, each in a long cache path as the real cache has them.
class LibraryLinks : public testing::Test {
 protected:
  // Members are initialized in the order declared, and each path below is built from an earlier
  // one, so dir must come first and cache before first and second.
  testing_support::TempDir dir;
  std::string home = dir.path() + "/home";
  std::string cache = dir.path() + "/a-cache-folder-as-deep-as-a-real-one/lumo/info/coreutils-0123456789abcdef";
  std::string first = cache + "/g-0000000000000001";
  std::string second = cache + "/g-0000000000000002";
  void SetUp() override {
    fs::create_directories(home);
    for (const std::string& g : {first, second}) {
      fs::create_directories(g);
      // The entry is the last character of the generation's path, 1 or 2, so the text read through
      // a link tells which library it reached.
      write_file(g + "/lumo.cfg", "Config\nentry " + g.substr(g.size() - 1) + "\nendconfig\n");
    }
  }
  std::string name_for(const std::string& library, const std::string& configuration) {
    std::string error;
    std::string name = lumoinfo::configuration_from_home(home, library, configuration, &error);
    // EXPECT, since ASSERT cannot be used in a function that returns a value.
    EXPECT_NE(name, "") << error;
    return name;
  }
};

TEST_F(LibraryLinks, TheNameLeadsToTheLibrarysConfigurationWithinTheReadersLimit) {
  // The configuration's file is written only after its name is asked for, so the name does not
  // depend on the file being there. It takes 21 of the 59 characters and 'lib/' another 4, leaving
  // 34 for the rest, far less than the cache path needs.
  const std::string name = name_for(first, "node-0123456789abcdef");
  EXPECT_LE(name.size(), kReaderNameLimit) << name;
  EXPECT_EQ(name.rfind("lib/", 0), 0u) << name;
  write_file(first + "/node-0123456789abcdef.cfg", "node");
  EXPECT_EQ(read_file(home + "/" + name + ".cfg"), "node");
  // The library's own lumo.cfg when no configuration is named.
  EXPECT_EQ(read_file(home + "/" + name_for(first, "") + ".cfg"), "Config\nentry 1\nendconfig\n");
}

TEST_F(LibraryLinks, ANewGenerationGetsItsOwnLinkAndTheDeadOnesGo) {
  const std::string old_name = name_for(first, "");
  EXPECT_EQ(name_for(first, ""), old_name);  // the same link the next time
  // Leaves the old link dangling; the next call, made for the second generation, is what has to
  // clear it away.
  fs::remove_all(first);                     // the generation converted afresh
  const std::string new_name = name_for(second, "");
  EXPECT_NE(new_name, old_name);
  EXPECT_EQ(read_file(home + "/" + new_name + ".cfg"), "Config\nentry 2\nendconfig\n");
  // Cutting the name at its last slash gives the link itself. is_symlink does not follow it, so a
  // dangling link left behind would still be noticed.
  EXPECT_FALSE(fs::is_symlink(home + "/" + old_name.substr(0, old_name.rfind('/'))));
  EXPECT_TRUE(fs::is_symlink(home + "/" + new_name.substr(0, new_name.rfind('/'))));
}

TEST_F(LibraryLinks, ALinkThatLeadsElsewhereIsPutRight) {
  const std::string name = name_for(first, "");
  const std::string link = home + "/" + name.substr(0, name.rfind('/'));
  // Removes only the link, not the library behind it. The replacement leads to a library that
  // exists, so checking for a dangling link would not be enough to catch it.
  fs::remove(link);
  fs::create_directory_symlink(second, link);
  // The same name comes back although the link led elsewhere, and the call itself must have
  // pointed the link at the first library again.
  EXPECT_EQ(name_for(first, ""), name);
  EXPECT_EQ(fs::read_symlink(link), first);
}

}  // namespace
