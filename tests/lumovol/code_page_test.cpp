// lumovol --codepage: sources in UTF-8 become the bytes of the chosen code page, and
// cat writes them back as the same UTF-8; a code page without a table is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "authoring/volume_writer.h"
#include "lumovol_run.h"
#include "support/temp_dir.h"

using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;

namespace {

// "Привет, мир" and "Žluťoučký kůň" in UTF-8.
const std::string russian = "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82, \xd0\xbc\xd0\xb8\xd1\x80";
const std::string czech =
    "\xc5\xbdlu\xc5\xa5ou\xc4\x8dk\xc3\xbd k\xc5\xaf\xc5\x88";

void write_source(const std::string& line) {
  write_file("t.lsrc", "@volume t.vol 1\n@doc words\n" + line + "\n");
}

TEST(CodePageOption, BuildWritesTheCodePagesBytesAndCatReadsThemBack) {
  struct Case {
    const char* code_page;
    const std::string& text;
    std::string bytes;  // what the volume must hold for it
  };
  const Case cases[] = {
      {"866", russian, "\x8F\xE0\xA8\xA2\xA5\xE2, \xAC\xA8\xE0"},
      {"852", czech, "\xA6lu\x9Cou\x9Fk\xEC k\x85\xE5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code_page);
    TempDir dir;
    write_source(c.text);
    const LumovolResult built = run_tool({"build", "--codepage", c.code_page, "t.lsrc"});
    ASSERT_EQ(built.status, 0) << built.err;
    EXPECT_NE(read_file("t.vol").find(c.bytes), std::string::npos);
    const LumovolResult shown = run_tool({"cat", "t.vol", "words", "--codepage", c.code_page});
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.out, c.text + "\n");
    // Without the option the same bytes are code page 437's letters.
    const LumovolResult as_437 = run_tool({"cat", "t.vol", "words"});
    EXPECT_NE(as_437.out, c.text + "\n");
  }
}

// 850 shows the section and pilcrow signs twice: as the control codes 15h and 14h and
// as its letters F5h and F4h; 852 the section sign (F5h). Each byte comes back through
// source and build, and text and build make the letter of what is typed.
TEST(CodePageOption, SignsShownTwiceKeepTheirBytesThroughSourceTextAndBuild) {
  struct Case {
    const char* code_page;
    std::string typed_bytes;  // what "§ ¶" becomes
  };
  for (const Case& c : {Case{"850", "\xF5 \xF4"}, Case{"852", "\xF5 \x14"}}) {
    SCOPED_TRACE(c.code_page);
    TempDir dir;
    authoring::Library library;
    library.volume("t.vol", 1).add("words").line("\xF5\xF4 \x15\x14");
    ASSERT_TRUE(library.write(static_cast<std::string*>(nullptr)));
    write_file("lumo.cfg", "Config\nentry words\ndomain d\nentry words\nvolumes\n1 t.vol\nendvolumes\nenddomain\nendconfig\n");
    const LumovolResult sourced = run_tool({"source", "--codepage", c.code_page, "-c", "lumo.cfg", "-o", "src", "t.vol"});
    ASSERT_EQ(sourced.status, 0) << sourced.err;
    std::filesystem::create_directory("again");
    const LumovolResult rebuilt = run_tool({"build", "--codepage", c.code_page, "-c", "lumo.cfg", "-d", "again", "src/t.lsrc"});
    ASSERT_EQ(rebuilt.status, 0) << rebuilt.err;
    EXPECT_EQ(read_file("again/t.vol"), read_file("t.vol"));

    write_file("signs.txt", "\u00a7 \u00b6\n");
    const LumovolResult text = run_tool({"text", "--codepage", c.code_page, "signs.txt", "signs.pc"});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(read_file("signs.pc"), c.typed_bytes + "\n");
    write_source("\u00a7 \u00b6");
    ASSERT_EQ(run_tool({"build", "--codepage", c.code_page, "t.lsrc"}).status, 0);
    EXPECT_NE(read_file("t.vol").find(c.typed_bytes), std::string::npos);
  }
}

// The same source error, naming the code page in use.
TEST(CodePageOption, LettersTheCodePageLacksAreTheSourceErrorTheyAlwaysWere) {
  TempDir dir;
  write_source(russian);
  const LumovolResult default_page = run_tool({"build", "t.lsrc"});
  EXPECT_NE(default_page.status, 0);
  const LumovolResult other_page = run_tool({"build", "t.lsrc", "--codepage", "850"});
  EXPECT_NE(other_page.status, 0);
  std::string expected = default_page.err;
  expected.replace(expected.find("code page 437"), 13, "code page 850");
  EXPECT_EQ(other_page.err, expected);
}

TEST(CodePageOption, NumbersWithoutATableAreRefused) {
  TempDir dir;
  write_source("plain");
  for (const lumovol::Args& args :
       {lumovol::Args{"build", "--codepage", "1252", "t.lsrc"}, lumovol::Args{"build", "t.lsrc", "--codepage"},
        lumovol::Args{"--codepage", "cp866", "cat", "t.vol", "words"}}) {
    const LumovolResult result = run_tool(args);
    EXPECT_EQ(result.status, 2) << args[2];
    EXPECT_NE(result.err.find("437, 850, 852, 866"), std::string::npos) << result.err;
    EXPECT_FALSE(testing_support::file_exists("t.vol"));
  }
}

}  // namespace
