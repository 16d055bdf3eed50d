// A configuration named with its directory: the reader and lumovol read the library's
// files (volumes, plain documents, bar index files, the print header) in that
// directory, the same library run through both; what the user writes stays in the
// current directory.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "authoring/volume_writer.h"
#include "lumovol_run.h"
#include "platform/library_names.h"
#include "screen/color_table.h"
#include "screen/keys.h"
#include "support/library_fixture.h"
#include "support/reader_fixture.h"
#include "support/state_reset.h"
#include "support/temp_dir.h"

using ::testing::HasSubstr;
using testing_support::file_exists;
using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;

namespace {

// lib/garden.cfg and its library: menu.vol holds "start", text.vol "notes"; F4 opens
// the bar index files.idx, whose one line opens readme.txt.
void write_library_in_lib() {
  // Relative names are resolved against the current directory, so the steps between the two
  // current_path calls put each file in lib; the last call returns to the parent, where the tests
  // then start the reader.
  std::filesystem::create_directory("lib");
  std::filesystem::current_path("lib");
  authoring::Library library;
  library.volume("menu.vol", 1000).add("start", 'M').line("Start page");
  library.volume("text.vol", 1).add("notes").line("Notes");
  testing_support::write_library(library);
  write_file("readme.txt", "Read me, from lib\n");
  write_file("files.idx", "|\n  Read me   |readme.txt\n");
  write_file("print.hdr", "HEADER FROM LIB\n");
  // Key 318 is 13Eh, the code of F4, and its "@" target names a file instead of a document. The
  // volume numbers 1000 and 1 are the ones the two volumes were added with above.
  write_file("garden.cfg",
             "Config\nentry start\nkeydefs\n318 @files.idx\nendkeydefs\ndomain d\nentry start\n"
             "volumes\n1000 menu.vol\n1 text.vol\nendvolumes\nenddomain\nendconfig\n");
  std::filesystem::current_path("..");
}

// Whether the reader's start-up gets to the command loop on this configuration.
bool reader_starts(const std::string& arg, const char* edition = "LUMO") {
  // A start-up that fails leaves start_reader by one of these two exceptions; a normal return
  // means the reader is ready for keys.
  try {
    testing_support::start_reader({arg}, edition);
  } catch (const pc::ScriptEnd&) {
    return false;
  } catch (const pc::ProcessExit&) {
    return false;
  }
  return true;
}

// A colours file whose text colour is `main`, the rest as built in.
void write_colors(const std::string& path, std::uint8_t main) {
  std::string bytes;
  // Each colour is a 16-bit word stored low byte first, so a main colour of 1Eh is written as the
  // bytes 1E 00.
  for (std::size_t i = 0; i < lumo::COLOR_WORDS; ++i) {
    const std::uint16_t word = i == lumo::ATTR_MAIN ? main : lumo::builtin_colors[i];
    bytes += static_cast<char>(word & 0xFF);
    bytes += static_cast<char>(word >> 8);
  }
  write_file(path, bytes);
}

// The four spellings cover a missing extension, a directory in another case and absolute paths;
// each must lead both programs to the same library.
TEST(LibraryDirectory, ReaderAndCheckerReadTheLibraryInTheConfigurationsDirectory) {
  TempDir dir;
  write_library_in_lib();
  for (const std::string& name : {std::string("lib/garden"), std::string("LIB/garden.cfg"),
                                  dir.path() + "/lib/garden.cfg", dir.path() + "/lib/garden"}) {
    SCOPED_TRACE(name);
    // The reader's state outlives a start, so it is reset before each name; otherwise one pass
    // could affect the next.
    testing_support::reset_program_state();
    ASSERT_TRUE(reader_starts(name)) << pc::stderr_transcript();
    auto check = run_tool({"check", "-c", name});
    EXPECT_EQ(check.status, 0) << check.err;
    EXPECT_THAT(check.out, HasSubstr("no problems"));
  }
  auto html = run_tool({"html", "-c", "lib/garden", "site"});
  EXPECT_EQ(html.status, 0) << html.err;
  EXPECT_THAT(read_file("site/file-readme.txt.html"), HasSubstr("Read me, from lib"));
}

// The rename leaves no text.vol in lib, so falling back to the current directory would make the
// reader start and the check pass.
TEST(LibraryDirectory, AVolumeOnlyInTheCurrentDirectoryIsMissingForBoth) {
  TempDir dir;
  write_library_in_lib();
  // text.vol is searched first; a copy of it here is not the library's.
  std::filesystem::rename("lib/text.vol", "text.vol");
  EXPECT_FALSE(reader_starts("lib/garden"));
  EXPECT_THAT(pc::stderr_transcript(), HasSubstr("can't open text.vol"));
  auto check = run_tool({"check", "-c", "lib/garden"});
  EXPECT_EQ(check.status, 1);
  EXPECT_THAT(check.err, HasSubstr("no readable file 'text.vol' in lib"));
}

TEST(LibraryDirectory, PlainFilesAndThePrintHeaderComeFromTheLibrary) {
  TempDir dir;
  write_library_in_lib();
  // This decoy has the same name as the library's file but other text, so the screen shows which
  // of the two was opened.
  write_file("readme.txt", "the current directory's own file\n");
  const std::string printer = dir.path() + "/printer.out";
  // Print output goes to a file in the temporary directory, named absolutely; the final 1 replaces
  // a value already set.
  setenv("LUMO_PRN", printer.c_str(), 1);
  pc::ScriptedBackend& pc = testing_support::start_reader({"lib/garden"});
  // The keys build on each other: F4 shows the index, Enter opens its entry, and F5 then prints
  // with the header.
  testing_support::run_keys({lumo::KEY_F4});
  EXPECT_EQ(pc.row_trimmed(0), "  Read me");
  testing_support::run_keys({lumo::KEY_ENTER});
  EXPECT_THAT(pc.screen_text(), HasSubstr("Read me, from lib"));
  testing_support::run_keys({lumo::KEY_F5});
  EXPECT_THAT(read_file(printer), HasSubstr("HEADER FROM LIB"));
}

TEST(LibraryDirectory, WhatTheUserWritesStaysInTheCurrentDirectory) {
  TempDir dir;
  write_library_in_lib();
  // The two colour files differ only in the main colour, so the attribute checked at the end tells
  // which was loaded: 1Eh from the current directory, 2Fh from lib.
  write_colors("colors.vyt", 0x1E);
  write_colors("lib/colors.vyt", 0x2F);
  pc::ScriptedBackend& pc = testing_support::start_reader({"lib/garden"}, "ZO");
  // F9 asks for a file name, which is typed one character per key and ended with Enter.
  std::vector<std::uint16_t> save = {lumo::KEY_F9};
  for (char c : std::string("saved.txt")) save.push_back(static_cast<std::uint8_t>(c));
  save.push_back(lumo::KEY_ENTER);
  testing_support::run_keys(save);
  EXPECT_EQ(read_file("saved.txt"), "Start page\r\n");
  EXPECT_FALSE(file_exists("lib/saved.txt"));
  EXPECT_EQ(pc.attr(1, 2), 0x1E);
}

// The directory part is all up to the last separator of either kind: "lib\garden.cfg" gives lib,
// and notes.vol becomes lib/notes.vol. A file name starting with a separator is returned
// unchanged, backslashes included, and an empty one stays empty instead of turning into the
// directory's name.
TEST(LibraryNames, AFileNameIsJoinedToTheConfigurationsDirectoryUnlessAbsolute) {
  struct Case {
    const char* config;
    const char* file;
    const char* opened;
  } cases[] = {
      {"garden", "notes.vol", "notes.vol"},
      {"lib/garden", "notes.vol", "lib/notes.vol"},
      {"lib\\garden.cfg", "notes.vol", "lib/notes.vol"},
      {"/home/me/lib/garden.cfg", "sub/notes.vol", "/home/me/lib/sub/notes.vol"},
      {"/garden.cfg", "notes.vol", "/notes.vol"},
      {"lib/garden", "/abs/notes.vol", "/abs/notes.vol"},
      {"lib/garden", "\\abs\\notes.vol", "\\abs\\notes.vol"},
      {"./garden", "notes.vol", "notes.vol"},
      {"lib/garden", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pc::library_file_name(pc::library_directory(c.config), c.file), c.opened)
        << c.config << " + " << c.file;
  }
}

}  // namespace
