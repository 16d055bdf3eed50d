// lumovol --codepage: sources in UTF-8 become the bytes of the chosen code page, and
// cat writes them back as the same UTF-8; a code page without a table is refused.
#include <gtest/gtest.h>

#include <string>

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

TEST(CodePageOption, LettersTheCodePageLacksAreTheSourceErrorTheyAlwaysWere) {
  TempDir dir;
  write_source(russian);
  const LumovolResult default_page = run_tool({"build", "t.lsrc"});
  EXPECT_NE(default_page.status, 0);
  const LumovolResult other_page = run_tool({"build", "t.lsrc", "--codepage", "850"});
  EXPECT_NE(other_page.status, 0);
  EXPECT_EQ(other_page.err, default_page.err);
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
