// The cache of converted manuals: a generation is used while its files are unchanged,
// converted afresh when they change, never seen half-written, and private.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "info_cache.h"
#include "reader_launch.h"
#include "saved_variable.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::read_file;
using testing_support::write_file;
using lumoinfo_test::SavedVariable;

// A converter that writes a one-file library and counts its runs.
struct CountingConverter {
  // Atomic, so that the count stays right if converters run on several threads.
  std::atomic<int> runs{0};
  lumoinfo::Converter converter() {
    // The returned function keeps a pointer to this object, which must therefore outlive every use
    // of it.
    return [this](const std::string& folder, std::string*) {
      ++runs;
      write_file(folder + "/lumo.cfg", "Config\nentry Top\nendconfig\n");
      return true;
    };
  }
};

std::vector<std::string> entries_of(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  // A directory is listed in no fixed order, so the names are sorted before tests compare them
  // with a list. Names that begin with a dot are included, which lets tests see leftover temporary
  // folders.
  std::sort(names.begin(), names.end());
  return names;
}

void set_modified(const std::string& path, std::time_t when) {
  // Access and modification times are both set, with no fraction of a second, so stamps do not
  // depend on how fast the test runs.
  struct timespec times[2] = {{when, 0}, {when, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

class InfoCache : public testing::Test {
 protected:
  // This must stay the first member: root and manual are built from its path, and members are
  // initialised in the order of their declaration.
  testing_support::TempDir dir;
  std::string root = dir.path() + "/cache/lumo/info";
  std::string manual = dir.path() + "/m.info";
  void SetUp() override { write_file(manual, "manual"); }
  // The stamp is worked out afresh at each call, so a change to the manual between two calls shows
  // in the second.
  std::string stamp() { return lumoinfo::source_stamp({manual}, "v1"); }
};

TEST_F(InfoCache, ConvertsOnceWhileTheManualIsUnchanged) {
  CountingConverter convert;
  lumoinfo::CachedLibrary first = lumoinfo::cached_library(root, "m-1", stamp(), convert.converter());
  ASSERT_TRUE(first.ok) << first.error;
  EXPECT_TRUE(first.converted);
  EXPECT_EQ(read_file(first.folder + "/lumo.cfg"), "Config\nentry Top\nendconfig\n");
  // The stamp is the same as before, so the existing folder is returned and the converter is not
  // run.
  lumoinfo::CachedLibrary again = lumoinfo::cached_library(root, "m-1", stamp(), convert.converter());
  ASSERT_TRUE(again.ok) << again.error;
  EXPECT_FALSE(again.converted);
  EXPECT_EQ(again.folder, first.folder);
  EXPECT_EQ(convert.runs, 1);
}

TEST_F(InfoCache, ANewerManualOrConverterIsConvertedAfreshAndTheOldGenerationGoes) {
  // Fixed times 100 seconds apart make the manual look newer without waiting for the clock. Its
  // content stays the same, so the time alone must change the stamp.
  set_modified(manual, 1000000000);
  CountingConverter convert;
  lumoinfo::CachedLibrary old = lumoinfo::cached_library(root, "m-1", stamp(), convert.converter());
  ASSERT_TRUE(old.ok) << old.error;
  set_modified(manual, 1000000100);
  lumoinfo::CachedLibrary fresh = lumoinfo::cached_library(root, "m-1", stamp(), convert.converter());
  ASSERT_TRUE(fresh.ok) << fresh.error;
  EXPECT_TRUE(fresh.converted);
  EXPECT_NE(fresh.folder, old.folder);
  // The old generation goes as part of the call that made the new one, so a folder from an earlier
  // result must not be relied on after a later conversion.
  EXPECT_FALSE(fs::exists(old.folder));
  // The version text is part of the stamp: a changed converter makes old generations stale even if
  // the manual is the same.
  EXPECT_NE(lumoinfo::source_stamp({manual}, "v2"), stamp());
  EXPECT_EQ(convert.runs, 2);
}

TEST_F(InfoCache, AFailedConversionLeavesNothingBehind) {
  lumoinfo::CachedLibrary failed = lumoinfo::cached_library(
      root, "m-1", stamp(), [](const std::string& folder, std::string* error) {
        write_file(folder + "/half.vol", "part of a volume");
        *error = "the manual is unreadable";
        return false;
      });
  EXPECT_FALSE(failed.ok);
  EXPECT_EQ(failed.error, "the manual is unreadable");
  // The root stays, but the folder for m-1 is removed along with the half-written file.
  EXPECT_TRUE(entries_of(root).empty());
}

TEST_F(InfoCache, TheConverterWritesOutsideTheFolderTheReaderOpens) {
  std::string seen;
  lumoinfo::CachedLibrary library = lumoinfo::cached_library(
      root, "m-1", stamp(), [&](const std::string& folder, std::string*) {
        // The folder is noted here so that the test can check afterwards that the converter was
        // given a temporary one, which is gone once the finished library has its final name.
        seen = folder;
        // While the conversion runs, the generation's folder does not exist yet.
        EXPECT_FALSE(fs::exists(root + "/m-1/g-" + stamp()));
        return true;
      });
  ASSERT_TRUE(library.ok) << library.error;
  EXPECT_NE(seen, library.folder);
  EXPECT_FALSE(fs::exists(seen));
}

TEST_F(InfoCache, AnInterruptedConversionIsIgnoredAndClearedOnceAbandoned) {
  // What a conversion killed half-way leaves: a temporary folder, here an old one and
  // one that could still belong to a conversion running now.
  fs::create_directories(root + "/m-1/.tmp-old");
  write_file(root + "/m-1/.tmp-old/lumo.cfg", "Config\n");
  // The time is set after the file is written, because creating a file in a folder renews the
  // folder's own time. An hour counts as abandoned, while the folder made just now must be left
  // alone.
  set_modified(root + "/m-1/.tmp-old", std::time(nullptr) - 3600);
  fs::create_directories(root + "/m-1/.tmp-young");
  CountingConverter convert;
  lumoinfo::CachedLibrary library = lumoinfo::cached_library(root, "m-1", stamp(), convert.converter());
  ASSERT_TRUE(library.ok) << library.error;
  EXPECT_EQ(convert.runs, 1);
  EXPECT_EQ(entries_of(root + "/m-1"), (std::vector<std::string>{".tmp-young", "g-" + stamp()}));
}

TEST_F(InfoCache, TwoAtOnceBothGetTheWholeLibrary) {
  constexpr int kRuns = 8;
  // The vector has its full size before the threads start, so each one writes to its own element
  // and nothing is moved under them.
  std::vector<lumoinfo::CachedLibrary> results(kRuns);
  // A barrier: each converter takes one off and waits until all eight have arrived. If a call were
  // served from the cache or held back until another had finished, the rest would spin for ever,
  // so the test also requires that conversions can run side by side.
  std::atomic<int> waiting{kRuns};
  std::vector<std::thread> runs;
  for (int i = 0; i < kRuns; ++i)
    runs.emplace_back([&, i] {
      results[i] = lumoinfo::cached_library(root, "m-1", stamp(), [&](const std::string& folder, std::string*) {
        // Every run converts at the same time, so that each of them meets the rename race.
        --waiting;
        while (waiting > 0) std::this_thread::yield();
        write_file(folder + "/lumo.cfg", "Config\nentry Top\nendconfig\n");
        write_file(folder + "/nodes.tsv", "m\tTop\tmenus.vol\tTop\t1\n");
        return true;
      });
    });
  // All threads are joined before the first ASSERT, which returns from the test on failure.
  // Destroying a thread that is still joinable would end the whole program.
  for (auto& run : runs) run.join();
  int converted = 0;
  for (const auto& result : results) {
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.folder, results[0].folder);
    // The flag adds 1 when true. Eight conversions ran, but only the one whose folder took the
    // final name reports it; the others return that same folder with the flag false.
    converted += result.converted;
  }
  EXPECT_EQ(converted, 1);
  EXPECT_EQ(entries_of(results[0].folder), (std::vector<std::string>{"lumo.cfg", "nodes.tsv"}));
  // The seven runs that lost the race must also have cleared away their temporary folders.
  EXPECT_EQ(entries_of(root + "/m-1"), (std::vector<std::string>{"g-" + stamp()}));
}

TEST_F(InfoCache, FoldersAndFilesAreTheUsersAlone) {
  CountingConverter convert;
  lumoinfo::CachedLibrary library = lumoinfo::cached_library(root, "m-1", stamp(), convert.converter());
  ASSERT_TRUE(library.ok) << library.error;
  // The list takes in the folders made on the way to the library and the file, which the converter
  // wrote without choosing a mode.
  for (const std::string& path : {dir.path() + "/cache/lumo", root, root + "/m-1", library.folder,
                                  library.folder + "/lumo.cfg"}) {
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0) << path;
    // The mask 077 picks out the permissions of group and others, all of which must be off.
    EXPECT_EQ(info.st_mode & 077, 0u) << path;
  }
}

TEST_F(InfoCache, AFolderOthersCanWriteIsRefused) {
  fs::create_directories(root);
  // The mode is set separately because the umask limits what create_directories grants.
  chmod(root.c_str(), 0777);
  CountingConverter convert;
  lumoinfo::CachedLibrary library = lumoinfo::cached_library(root, "m-1", stamp(), convert.converter());
  EXPECT_FALSE(library.ok);
  EXPECT_EQ(library.error, root + " is not a folder of your own that only you can write: the cache is not used");
  // The folder is checked before any conversion, so a refusal costs no work and writes nothing.
  EXPECT_EQ(convert.runs, 0);
}

TEST_F(InfoCache, ALinkInPlaceOfTheKeyFolderIsRefused) {
  fs::create_directories(dir.path() + "/elsewhere");
  fs::create_directories(root);
  // Both parent folders get a private mode, so the refusal can come only from the link and not
  // from the permissions that the previous test checks.
  chmod((dir.path() + "/cache/lumo").c_str(), 0700);
  chmod(root.c_str(), 0700);
  // The link leads to an existing folder, so a conversion that followed it would succeed and leave
  // its files there.
  fs::create_directory_symlink(dir.path() + "/elsewhere", root + "/m-1");
  CountingConverter convert;
  EXPECT_FALSE(lumoinfo::cached_library(root, "m-1", stamp(), convert.converter()).ok);
  EXPECT_TRUE(entries_of(dir.path() + "/elsewhere").empty());
}

TEST(InfoCacheFiles, ASplitManualsSubfilesCountAndOthersDoNot) {
  testing_support::TempDir dir;
  // The names are relative and land in dir, which TempDir has made the working directory. Only
  // "big.info" followed by a dash and digits counts as a subfile, with or without a compression
  // suffix, so "-x", "bigger" and ".bak" are passed over.
  for (const char* name : {"big.info.gz", "big.info-1.gz", "big.info-2.xz", "big.info-10", "big.info-x.gz",
                           "bigger.info-1.gz", "big.info.bak"})
    write_file(name, "x");
  std::vector<std::string> files = lumoinfo::manual_files(dir.path() + "/big.info.gz");
  std::vector<std::string> names;
  for (const auto& file : files) names.push_back(fs::path(file).filename());
  // The main file comes first and the subfiles follow in the order of their text, not their
  // numbers, so "-10" stands before "-2".
  EXPECT_EQ(names, (std::vector<std::string>{"big.info.gz", "big.info-1.gz", "big.info-10", "big.info-2.xz"}));
  const std::string before = lumoinfo::source_stamp(files, "v1");
  // Only a subfile changes here, so the stamp must cover the whole list and not just the main
  // file.
  write_file("big.info-2.xz", "changed");
  EXPECT_NE(lumoinfo::source_stamp(files, "v1"), before);
}

TEST(InfoCacheFiles, CacheRootFollowsTheEnvironment) {
  SavedVariable xdg("XDG_CACHE_HOME"), home("HOME");
  struct Case {
    const char* xdg;
    const char* home;
    const char* root;
  };
  // A relative XDG_CACHE_HOME is passed over in favour of HOME. With neither variable set there is
  // no root, and the result is empty.
  for (const Case& c : {Case{"/x/cache", "/home/u", "/x/cache/lumo/info"},
                        Case{"relative/cache", "/home/u", "/home/u/.cache/lumo/info"},
                        Case{nullptr, "/home/u", "/home/u/.cache/lumo/info"},
                        Case{nullptr, nullptr, ""}}) {
    // A null pointer stands for a variable that is not set at all, which is different from one set
    // to an empty text.
    c.xdg ? setenv("XDG_CACHE_HOME", c.xdg, 1) : unsetenv("XDG_CACHE_HOME");
    c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
    std::string error;
    EXPECT_EQ(lumoinfo::cache_root(&error), c.root) << (c.xdg ? c.xdg : "-");
    // An error is given exactly when the root is empty, so callers may test either one.
    EXPECT_EQ(error.empty(), c.root[0] != 0);
  }
}

TEST(InfoCacheFiles, KeysAreSafeNamesThatTellOriginsApart) {
  // The slash and the blank become underscores, and the leading "m" keeps a key from starting with
  // a dot, so "../x y" cannot climb out of the cache folder. Only the first seven characters are
  // compared, since the rest depends on the origin.
  EXPECT_EQ(lumoinfo::cache_key("../x y", "/a").substr(0, 7), "m.._x_y");
  EXPECT_NE(lumoinfo::cache_key("find", "/usr/share/info/find.info.gz"),
            lumoinfo::cache_key("find", "/usr/local/share/info/find.info"));
}

TEST(ReaderEntry, TheEntryLineIsReplacedAndQuotedWhenItHasSpaces) {
  // The keyword is found despite its indentation and capital letter. Only the entry of the
  // configuration itself is replaced; the one inside the domain block belongs to that domain and
  // stays.
  EXPECT_EQ(lumoinfo::with_entry("Config: x\n  Entry dir\nkeydefs\nendkeydefs\ndomain d\nentry dir\nenddomain\nendconfig\n",
                                 "ls invocation"),
            "Config: x\nentry \"ls invocation\"\nkeydefs\nendkeydefs\ndomain d\nentry dir\nenddomain\nendconfig\n");
  // An anchor's line comes on the line after the entry; a node's first line is no landing.
  EXPECT_EQ(lumoinfo::with_entry("Config\nentry Top\nendconfig\n", "Other Commands", 42),
            "Config\nentry \"Other Commands\"\nstartline 42\nendconfig\n");
  EXPECT_EQ(lumoinfo::with_entry("Config\nentry Top\nendconfig\n", "Files", 1), "Config\nentry Files\nendconfig\n");
}

TEST(ReaderEntry, ANodeConfigurationIsWrittenOnceAndRefusedForNamesTheReaderCannotOpen) {
  testing_support::TempDir dir;
  write_file("lumo.cfg", "Config\nentry Top\nendconfig\n");
  std::string error;
  const std::string name = lumoinfo::entry_configuration(dir.path(), "Files", 1, &error);
  ASSERT_FALSE(name.empty()) << error;
  EXPECT_EQ(read_file(name + ".cfg"), "Config\nentry Files\nendconfig\n");
  EXPECT_EQ(lumoinfo::entry_configuration(dir.path(), "Files", 0, &error), name);
  // Two anchors of one node are two configurations.
  const std::string anchor = lumoinfo::entry_configuration(dir.path(), "Files", 12, &error);
  EXPECT_NE(anchor, name);
  EXPECT_NE(anchor, lumoinfo::entry_configuration(dir.path(), "Files", 30, &error));
  EXPECT_EQ(read_file(anchor + ".cfg"), "Config\nentry Files\nstartline 12\nendconfig\n");
  // Both names are refused with an empty result: the first is 62 characters long, and the second
  // holds the quote marks that would enclose it in the entry line.
  EXPECT_EQ(lumoinfo::entry_configuration(dir.path(), std::string(62, 'n'), 1, &error), "");
  EXPECT_EQ(lumoinfo::entry_configuration(dir.path(), "say \"hi\"", 1, &error), "");
  EXPECT_EQ(error, "the reader cannot open document \"say \"hi\"\" first");
}

}  // namespace

namespace {

TEST(ReaderSearch, OnlyAbsolutePathEntriesAreLookedThrough) {
  // The reader starts in the cache folder: a relative PATH entry would name a program
  // there, or wherever lumoinfo was started, so only absolute entries count.
  testing_support::TempDir dir;
  SavedVariable path("PATH");
  // Both folders get an executable called lumo, so the relative one would be found first if its
  // entry were followed.
  for (const char* folder : {"relative", "absolute"}) {
    fs::create_directories(folder);
    write_file(std::string(folder) + "/lumo", "#!/bin/sh\n");
    chmod((std::string(folder) + "/lumo").c_str(), 0755);
  }
  // The doubled colon makes an empty entry, which by convention means the working directory. It
  // must be skipped like the relative one before it, leaving the third entry to give the result.
  setenv("PATH", ("relative::" + dir.path() + "/absolute").c_str(), 1);
  EXPECT_EQ(lumoinfo::find_reader("lumoinfo"), dir.path() + "/absolute/lumo");
  setenv("PATH", "relative", 1);
  // With no absolute entry left the search gives an empty name, although relative/lumo exists.
  EXPECT_EQ(lumoinfo::find_reader("lumoinfo"), "");
}

}  // namespace
