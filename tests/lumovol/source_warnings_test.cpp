// lumovol build on sources the reader would take otherwise than they read: warnings
// at file and line for silent traps, every error of a file in one run without
// cascades, and index and list entries laid out where the reader looks for them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "authoring/volume_writer.h"
#include "lumovol_run.h"
#include "support/temp_dir.h"

using ::testing::HasSubstr;
using testing_support::TempDir;
using testing_support::write_file;

namespace {

struct Trap {
  const char* what;
  std::string body;  // after "@volume v.vol 1\n@doc a menu\n@link A a\n"
  const char* expected;
};

TEST(LumovolWarnings, SilentTrapsAreWarnedAtTheirLine) {
  const Trap cases[] = {
      {"tab", "one\ttwo\n", "src.lsrc:4: warning: a tab (column 4) shows as one cell"},
      {"mark without link", "<A> fine\n<B> nothing\n", "src.lsrc:5: warning: mark <B> has no link of that label"},
      {"unclosed bracket", "[Title\n", "src.lsrc:4: warning: '[' is not closed on its line"},
      {"text after the end mark", ".Q\nlost\n", "src.lsrc:5: warning: text after the end mark at line 4 is dropped"},
      {"function link by letter", "@link Q :exit\n<Q> quit\n",
       "src.lsrc:4: warning: link Q runs :exit only by Enter on its mark"},
      {"reference line in a menu", "@ref a    back\n", "src.lsrc:4: warning: a reference line in a menu document"},
      {"one-letter label after a two-letter one", "@link CD a\n@link C a\n<CD> <C>\n",
       "src.lsrc:5: warning: label C is the first letter of label CD (line 4), which comes first: typing C waits "
       "for a second letter, so C cannot be typed; give the two labels different first letters"},
      {"two-letter label after a one-letter one", "@link B a\n@link BC a\n<B> <BC>\n",
       "src.lsrc:4: warning: label B comes before label BC (line 5), which begins with it: typing B follows B at "
       "once, so BC cannot be typed; give the two labels different first letters"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    write_file("src.lsrc", "@volume v.vol 1\n@doc a menu\n@link A a\n" + c.body);
    auto r = run_tool({"build", "src.lsrc"});
    EXPECT_EQ(r.status, 0) << c.what << ": " << r.err;
    EXPECT_THAT(r.err, HasSubstr(c.expected)) << c.what;
  }
}

TEST(LumovolWarnings, SoundTextWarnsOfNothing) {
  TempDir dir;
  write_file("src.lsrc", "@volume v.vol 1\n@doc a menu\n@link A a\n@link Q :exit\n@key Q :exit\n"
                         "[Title]\n<A> again \\[not a title\n<Q> quit\n");
  auto r = run_tool({"build", "src.lsrc"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
}

// A volume written by other means is checked for the same trap, in its table order.
TEST(LumovolWarnings, TheCheckWarnsOfLabelsThatBeginAlikeInAVolume) {
  TempDir dir;
  authoring::Library library;
  library.volume("v.vol", 1).add("a", 'M').label("A", "a").label("AB", "a").line("<A> <AB>");
  std::string error;
  ASSERT_TRUE(library.write(&error)) << error;
  auto r = run_tool({"check", "v.vol"});
  EXPECT_EQ(r.status, 0);
  EXPECT_THAT(r.err, HasSubstr("v.vol: warning: document 'a': label A comes before label AB, which begins with it: "
                               "typing A follows A at once, so AB cannot be typed; give the two labels different "
                               "first letters\n"));
  EXPECT_EQ(r.out, "lumovol: 1 document checked, no errors, 2 warnings\n");  // and: no configuration
}

// Sources are UTF-8, and a byte-order mark before the first line is skipped: it is no
// text before the first @doc.
TEST(LumovolWarnings, AByteOrderMarkBeginningASourceIsSkipped) {
  TempDir dir;
  write_file("src.lsrc", "\xEF\xBB\xBF@volume v.vol 1\n@doc a\nCaf\xC3\xA9\n");
  auto r = run_tool({"build", "src.lsrc"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(run_tool({"cat", "--raw", "v.vol", "a"}).out, "Caf\x82\n");
  write_file("notes.utf8", "\xEF\xBB\xBF" "Caf\xC3\xA9\n");
  EXPECT_EQ(run_tool({"text", "notes.utf8", "notes.txt"}).status, 0);
  EXPECT_EQ(testing_support::read_file("notes.txt"), "Caf\x82\n");
}

// One bad @doc or @volume line is one error; every bad character of a line is named.
TEST(LumovolErrors, AllInOneRunWithoutCascades) {
  TempDir dir;
  write_file("src.lsrc",
             "@volume v.vol 1\n@doc a novel\n@link A a\ntext of a\n"
             "@volume w.vol many\n@doc b\n@link B b\n"
             "@volume v.vol 1\n@doc c\nsnow \xe2\x98\x83 and \xe2\x98\x82 rain\n@link C nowhere\n");
  auto r = run_tool({"build", "src.lsrc"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "src.lsrc:2: unknown kind 'novel' (plain, menu, index or list)\n"
            "src.lsrc:5: bad volume number 'many'\n"
            "src.lsrc:10: characters U+2603, U+2602 have no code page 437 form\n"
            "src.lsrc:11: unknown target 'nowhere': no lumo.cfg was found, so volumes outside this build are "
            "unknown (use -c CONFIG)\n");
}

// The stored text of a document's reference lines, up to each CR.
std::string shown_entries(const std::string& volume, const std::string& doc) {
  auto raw = run_tool({"cat", "--raw", volume, doc});
  std::string shown;
  for (std::size_t at = raw.out.find('\x1e'); at != std::string::npos; at = raw.out.find('\x1e', at + 1))
    shown += raw.out.substr(at + 1, raw.out.find('\r', at) - at - 1) + "|";
  return shown;
}

// The letter jump reads column 4 of an index line and the selection bar starts at
// column 2 (column 0 holds the line's RS): entries written closer to the target are
// moved there, deeper ones keep their indent.
TEST(LumovolLayout, IndexAndListEntriesStandWhereTheReaderLooks) {
  TempDir dir;
  write_file("src.lsrc",
             "@volume v.vol 1\n@doc t\ntext\n"
             "@doc i index\n@ref t Apples\n@ref t    Bananas\n@ref t      sub-entry\n"
             "@doc l list\n@ref t Apples\n@ref t  Bananas\n");
  ASSERT_EQ(run_tool({"build", "src.lsrc"}).status, 0);
  EXPECT_EQ(shown_entries("v.vol", "i"), "   Apples|   Bananas|     sub-entry|");
  EXPECT_EQ(shown_entries("v.vol", "l"), " Apples| Bananas|");
}

TEST(LumovolTargets, PlainFileTargetsAreRefusedWithTheReason) {
  TempDir dir;
  write_file("src.lsrc", "@volume v.vol 1\n@doc a menu\n@link F @files.idx\n");
  auto r = run_tool({"build", "src.lsrc"});
  EXPECT_EQ(r.status, 1);
  EXPECT_THAT(r.err, HasSubstr("src.lsrc:3: target '@files.idx' is a plain file: a volume's links and reference "
                               "lines open only volume documents"));
}

TEST(LumovolBuild, CountsItsDocumentsInWords) {
  TempDir dir;
  write_file("src.lsrc", "@volume v.vol 1\n@doc a\ntext\n");
  auto built = run_tool({"build", "src.lsrc"});
  EXPECT_EQ(built.out, "lumovol: wrote ./v.vol (1 document)\n");
}

}  // namespace

namespace {

TEST(LumovolText, ConvertsAPlainFileToThePcCharacterSet) {
  TempDir dir;
  write_file("notes.utf8", "caf\xc3\xa9 \xe2\x94\x80\xe2\x94\x80\nsecond\n");
  auto r = run_tool({"text", "notes.utf8", "notes.txt"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(testing_support::read_file("notes.txt"), "caf\x82 \xc4\xc4\nsecond\n");
}

TEST(LumovolText, RefusesWhatThePcCannotShowAtItsLine) {
  TempDir dir;
  write_file("notes.utf8", "fine\nsnow \xe2\x98\x83\ntab\there\nbad \xff byte\nx\xc0\xafy\n");
  auto r = run_tool({"text", "notes.utf8", "notes.txt"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "notes.utf8:2: character U+2603 has no code page 437 form\n"
            "notes.utf8:3: warning: a tab (column 4) shows as one cell with its glyph: the reader does not expand "
            "tabs\n"
            "notes.utf8:4: malformed UTF-8\n"
            "notes.utf8:5: malformed UTF-8\n");
  EXPECT_FALSE(testing_support::file_exists("notes.txt"));
}

}  // namespace
