// Every error of lumovol build names its file and line.
#include <gtest/gtest.h>

#include <filesystem>

#include "lumovol_run.h"
#include "support/temp_dir.h"

using testing_support::TempDir;
using testing_support::write_file;

namespace {

// Runs lumovol build on small faulty sources and compares the exit status and error text, and in
// most tests looks for the volume file. Errors give status 1, while a warning leaves the status at
// 0. The sources put the volume number on the @volume line, so they need no lumo.cfg, except where
// its absence is the point. Table rows match a fragment of the output, and the source-order test
// compares all of it.
struct BadSource {
  const char* what;
  std::string source;
  const char* expected;  // in the error output
};

// Makes 26 * 18 = 468 links; at nine bytes an entry that is 4212 bytes, over the limit of 4096.
// The labels all differ and the target is the document itself, so the header's size is the only
// fault.
std::string header_over_4096() {
  std::string s = "@volume v.vol 1\n@doc big\n";
  for (int a = 0; a < 26; ++a)
    for (int b = 0; b < 18; ++b)
      s += std::string("@link ") + char('A' + a) + char('A' + b) + " big\n";
  return s;
}

TEST(LumovolBuildErrors, ReportFileAndLine) {
  const BadSource cases[] = {
      {"unknown target", "@volume v.vol 1\n@doc a\n@link A nowhere\n", "src.lsrc:3: unknown target 'nowhere'"},
      {"duplicate name", "@volume v.vol 1\n@doc a\ntext\n@doc a\n", "src.lsrc:4: duplicate document name 'a'"},
      {"label twice", "@volume v.vol 1\n@doc a\n@link A a\n@link a a\n", "src.lsrc:4: label A used twice"},
      {"long name", "@volume v.vol 1\n@doc " + std::string(64, 'n') + "\n", "src.lsrc:2: document name"},
      {"not code page 437", "@volume v.vol 1\n@doc a\nsnow \xe2\x98\x83 man\n",
       "src.lsrc:3: character U+2603 has no code page 437 form"},
      {"header over 4096", header_over_4096(), "src.lsrc:2: header of 'big'"},
      {"bad kind", "@volume v.vol 1\n@doc a novel\n", "src.lsrc:2: unknown kind 'novel'"},
      {"unknown key", "@volume v.vol 1\n@doc a\n@key F13 a\n", "src.lsrc:3: unknown key 'F13'"},
      {"misspelt key", "@volume v.vol 1\n@doc a\n@key PageDown a\n",
       "src.lsrc:3: unknown key 'PageDown' (did you mean 'PgDn'?): name a key as lumokeys shows it, "
       "or write its key code as #NNN (#315 is F1)\n"},
      {"no volume", "@doc a\n", "src.lsrc:1: document 'a' comes before any @volume"},
      // Overlong forms of LF, 'A' and '/', a surrogate and a number past 10FFFFh: no
      // line may be split, nor a character made, by a form UTF-8 does not have.
      {"overlong line feed", "@volume v.vol 1\n@doc a\nabc\xC0\x8A@link A a\n", "src.lsrc:3: malformed UTF-8"},
      {"overlong letter", "@volume v.vol 1\n@doc a\nx\xC1\x81y\n", "src.lsrc:3: malformed UTF-8"},
      {"overlong slash", "@volume v.vol 1\n@doc a\nx\xE0\x80\xAFy\n", "src.lsrc:3: malformed UTF-8"},
      {"four-byte overlong", "@volume v.vol 1\n@doc a\nx\xF0\x80\x80\xAFy\n", "src.lsrc:3: malformed UTF-8"},
      {"surrogate", "@volume v.vol 1\n@doc a\nx\xED\xA0\x80y\n", "src.lsrc:3: malformed UTF-8"},
      {"past 10FFFFh", "@volume v.vol 1\n@doc a\nx\xF4\x90\x80\x80y\n", "src.lsrc:3: malformed UTF-8"},
      {"unnumbered volume", "@volume v.vol\n@doc a\n",
       "src.lsrc:1: volume v.vol has no number (lumo.cfg cannot be read)"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    write_file("src.lsrc", c.source);
    auto r = run_tool({"build", "src.lsrc"});
    EXPECT_EQ(r.status, 1) << c.what;
    EXPECT_NE(r.err.find(c.expected), std::string::npos) << c.what << ":\n" << r.err;
    EXPECT_FALSE(testing_support::file_exists("v.vol")) << c.what;
  }
}

// Every problem of a build is reported, at its own line and naming the first use of
// what was used twice, in the order of the source files and their lines.
TEST(LumovolBuildErrors, EveryProblemInSourceOrder) {
  TempDir dir;
  write_file("src.lsrc", "@volume v.vol 1\n@doc a\n@link A a\n@link A a\n@key F1 a\n@key F1 a\n"
                         "@link B nowhere\n@doc a\n@doc " + std::string(64, 'n') + "\n");
  write_file("more.lsrc", "@volume w.vol 2\n@doc b\n" + std::string(81, 'w') + "\n@link C elsewhere\n");
  auto r = run_tool({"build", "src.lsrc", "more.lsrc"});
  EXPECT_EQ(r.status, 1);
  const std::string no_config =
      ": no lumo.cfg was found, so volumes outside this build are unknown (use -c CONFIG)\n";
  EXPECT_EQ(r.err,
            "src.lsrc:4: label A used twice in 'a' (first at src.lsrc:3)\n"
            "src.lsrc:6: key used twice in 'a' (first at src.lsrc:5)\n"
            "src.lsrc:7: unknown target 'nowhere'" + no_config +
            "src.lsrc:8: duplicate document name 'a' (first at src.lsrc:2)\n"
            "src.lsrc:9: document name '" + std::string(64, 'n') + "' is longer than 63 characters\n"
            "more.lsrc:3: warning: line is 81 cells wide; the screen shows 80\n"
            "more.lsrc:4: unknown target 'elsewhere'" + no_config);
  EXPECT_FALSE(testing_support::file_exists("v.vol"));
}

// A refused @doc line, or a refused @volume line above documents, is the one error: the
// links to the documents it would have made are not reported again.
TEST(LumovolBuildErrors, ARefusedDocumentIsOneError) {
  TempDir dir;
  write_file("src.lsrc",
             "@volume v.vol 1\n@doc start menu\n@link A chapter\n@link B later\n@key F2 early\n<A> <B>\n"
             "@doc chapter novel\ntext\n"
             "@volume w.vol slots=0\n@doc later\n@link A start\n@doc early\n");
  write_file("first.lsrc", "@doc early\n@link A start\n");
  auto r = run_tool({"build", "first.lsrc", "src.lsrc"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "first.lsrc:1: document 'early' comes before any @volume (or use -o)\n"
            "src.lsrc:7: unknown kind 'novel' (plain, menu, index or list)\n"
            "src.lsrc:9: slots must be 1 to 128\n");
}

// Targets outside the build are looked for in the configured volumes in the -d
// directory, in the reader's search order, and the error says where it looked and which
// volumes were not there.
TEST(LumovolBuildErrors, AnUnknownTargetSaysWhereTheOtherVolumesWereLookedFor) {
  TempDir dir;
  write_file("lumo.cfg", "Config\nentry a\ndomain d\nentry a\nvolumes\n1 v.vol\n2 other.vol\n3 third.vol\n"
                        "endvolumes\nenddomain\nendconfig\n");
  write_file("other.lsrc", "@volume other.vol\n@doc b\n");
  ASSERT_EQ(run_tool({"build", "-c", "lumo.cfg", "other.lsrc"}).status, 0);
  write_file("src.lsrc", "@volume v.vol\n@doc a\n@link A b\n@link B nowhere\n<A> <B>\n");
  std::filesystem::create_directory("out");
  auto elsewhere = run_tool({"build", "-c", "lumo.cfg", "-d", "out", "src.lsrc"});
  EXPECT_EQ(elsewhere.err,
            "src.lsrc:3: unknown target 'b': not in this build, nor in third.vol, other.vol read from out "
            "(not found there: third.vol, other.vol; -d DIR names the directory)\n"
            "src.lsrc:4: unknown target 'nowhere': not in this build, nor in third.vol, other.vol read from out "
            "(not found there: third.vol, other.vol; -d DIR names the directory)\n");
  auto here = run_tool({"build", "-c", "lumo.cfg", "src.lsrc"});
  EXPECT_EQ(here.err,
            "src.lsrc:4: unknown target 'nowhere': not in this build, nor in third.vol, other.vol read from the "
            "current directory (not found there: third.vol; -d DIR names the directory)\n");
}

TEST(LumovolBuildErrors, WideLineIsOnlyAWarning) {
  TempDir dir;
  // The first text line is 81 cells, one too many. The second is also 81 characters in the source,
  // but its backslash takes no cell, which leaves 80 and no warning.
  write_file("src.lsrc", "@volume v.vol 1\n@doc a\n" + std::string(81, 'w') + "\n\\[" + std::string(79, 'n') + "\n");
  auto r = run_tool({"build", "src.lsrc"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("src.lsrc:3: warning: line is 81 cells wide"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("src.lsrc:4"), std::string::npos) << "an escaped bracket takes one cell";
}

TEST(LumovolBuildErrors, MissingSourceAndConfiguration) {
  TempDir dir;
  auto missing = run_tool({"build", "nothing.lsrc"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("nothing.lsrc: cannot read"), std::string::npos);
  write_file("src.lsrc", "@volume v.vol 1\n@doc a\n");
  // A configuration named with -c has to be readable, while the test above builds without any
  // lumo.cfg. The source is sound, so only the configuration can fail.
  auto no_config = run_tool({"build", "-c", "absent.cfg", "src.lsrc"});
  EXPECT_EQ(no_config.status, 1);
  EXPECT_NE(no_config.err.find("absent.cfg: cannot read"), std::string::npos);
}

// With -d the build writes only inside the directory: a volume named to climb out of
// it or from the root is refused at its line, and nothing at all is written.
TEST(LumovolBuildDirectory, VolumesNamedOutsideTheDirectoryAreRefused) {
  TempDir dir;
  std::filesystem::create_directory("out");
  const std::string absolute = (std::filesystem::current_path() / "absolute.vol").string();
  write_file("src.lsrc", "@volume ../escaped.vol 1\n@doc a\nx\n@volume " + absolute + " 2\n@doc b\ny\n"
                         "@volume sub\\..\\..\\back.vol 3\n@doc c\nz\n");
  auto r = run_tool({"build", "-d", "out", "src.lsrc"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "src.lsrc:1: volume ../escaped.vol would be written outside out: with -d, give a name inside it\n"
            "src.lsrc:4: volume " + absolute + " would be written outside out: with -d, give a name inside it\n"
            "src.lsrc:7: volume sub\\..\\..\\back.vol would be written outside out: with -d, give a name inside it\n");
  EXPECT_FALSE(testing_support::file_exists("escaped.vol"));
  EXPECT_FALSE(testing_support::file_exists("absolute.vol"));
  EXPECT_TRUE(std::filesystem::is_empty("out"));
  // Without -d the sources' names are the build's to choose, as they always were.
  write_file("up.lsrc", "@volume ../up.vol 1\n@doc a\nx\n");
  ASSERT_EQ(run_tool({"build", "up.lsrc"}).status, 0);
  EXPECT_TRUE(testing_support::file_exists("../up.vol"));
  std::filesystem::remove("../up.vol");
}

TEST(LumovolBuildDirectory, AMissingDirectoryIsMadeOrItsFailureSaysWhy) {
  TempDir dir;
  write_file("src.lsrc", "@volume v.vol 1\n@doc a\nx\n");
  auto made = run_tool({"build", "-d", "new/deeper", "src.lsrc"});
  EXPECT_EQ(made.status, 0) << made.err;
  EXPECT_TRUE(testing_support::file_exists("new/deeper/v.vol"));
  write_file("plain-file", "");
  auto refused = run_tool({"build", "-d", "plain-file/sub", "src.lsrc"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "plain-file/sub: cannot make the directory: Not a directory\n");
}

TEST(LumovolBuildErrors, ACharacterOutsideTheCodePageNamesTheCodePageInUse) {
  TempDir dir;
  write_file("src.lsrc", "@volume v.vol 1\n@doc a\nsnow \xe2\x98\x83 man\n");
  auto r = run_tool({"build", "--codepage", "852", "src.lsrc"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "src.lsrc:3: character U+2603 has no code page 852 form\n");
}

}  // namespace
