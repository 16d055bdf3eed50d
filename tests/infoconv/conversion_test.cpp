// Converting made-up manuals into a library: the files written, each node's document
// (title, pointers, marks, wrapping, escapes, stand-ins), index entries and anchors
// landing on their lines, and the output kept inside its directory.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sstream>

#include "diagnostics.h"
#include "info_conversion.h"
#include "info_fixture.h"
#include "lumovol_run.h"
#include "support/temp_dir.h"
#include "volume_image.h"

namespace {

using info_fixture::FixtureNode;
using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

const std::vector<FixtureNode> kManual = {
    {"Top", "First", "", "(dir)",
     "\nThe manual.\n\n* Menu:\n\n* First::          The first chapter.\n* Second part: Second.   The second.\n"
     "* Elsewhere: (nosuch)Node.  Not converted.\n"},
    {"First", "Second", "Top", "Top", "\nSee *note the second\nchapter: Second, and *note Place::.\n"},
    {"Second", "", "First", "Top", "\nOne.\nTwo.\n@@Place@@Three.\n"},
};

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// A document's stored text and links, read back from the volume as the reader would.
struct StoredDocument {
  char kind = 0;
  std::vector<std::string> lines;
  std::vector<lumovol::LinkEntry> links;
};

StoredDocument stored(const std::string& volume, const std::string& name) {
  lumovol::Diagnostics diag;
  std::optional<lumovol::VolumeImage> image = lumovol::VolumeImage::load(volume, diag);
  StoredDocument d;
  if (!image) return d;
  const lumovol::Record* r = image->find(name);
  if (r == nullptr) return d;
  d.kind = r->kind;
  d.lines = lines_of(r->text);
  d.links = r->links;
  return d;
}

std::size_t cells(const std::string& line) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < line.size() && line[i] != '\r'; ++i) {
    if (line[i] == '\\') ++i;
    ++n;
  }
  return n;
}

class Conversion : public ::testing::Test {
 protected:
  LumovolResult convert(const std::vector<FixtureNode>& nodes, const std::string& coding = "utf-8") {
    write_file("t.info", info_fixture::manual_file("t.info", nodes, coding));
    return run_tool({"info", "-o", "out", "./t.info"});
  }
  TempDir dir;
};

TEST_F(Conversion, WritesConfigVolumesAndNodeTable) {
  const LumovolResult r = convert(kManual);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read_file("out/lumo.cfg"),
            "Config: GNU Info manuals\nentry t:Top\ndomain info\nentry t:Top\nvolumes\n1000 menus.vol\n1 t.vol\n"
            "endvolumes\nenddomain\nendconfig\n");
  EXPECT_EQ(read_file("out/nodes.tsv"),
            "t\tTop\tmenus.vol\tt:Top\t1\n"
            "t\tFirst\tt.vol\tFirst\t1\n"
            "t\tSecond\tt.vol\tSecond\t1\n"
            "t\tPlace\tt.vol\tSecond\t6\n");
  ASSERT_EQ(::chdir("out"), 0);
  const LumovolResult check = run_tool({"check"});
  EXPECT_EQ(check.status, 0) << check.out << check.err;
  ASSERT_EQ(::chdir(".."), 0);
}

TEST_F(Conversion, NodesBecomeLinkDocumentsWithTheirPointersFirst) {
  ASSERT_EQ(convert(kManual).status, 0);
  const StoredDocument top = stored("out/menus.vol", "t:Top");
  EXPECT_EQ(top.kind, 'M');
  EXPECT_THAT(top.lines, ElementsAre("[t: Top]", "<N> Next: First   Up: (dir)", "", "The manual.", "",
                                     "* Menu:", "", "<A> First::          The first chapter.",
                                     "<B> Second part: Second.   The second.",
                                     "* Elsewhere: (nosuch)Node.  Not converted."));
  // Next by key n and by label N, then the menu's labels; Up (dir) leads nowhere here.
  ASSERT_EQ(top.links.size(), 4u);
  EXPECT_EQ(lumovol::link_label(top.links[0]), "'n'");
  EXPECT_EQ(lumovol::link_label(top.links[1]), "N");
  EXPECT_EQ(lumovol::link_label(top.links[2]), "A");

  const StoredDocument first = stored("out/t.vol", "First");
  EXPECT_THAT(first.lines, ElementsAre("[t: First]", "<N> Next: Second   <P> Prev: Top   <U> Up: Top", "",
                                       "See *note <A>the second", "chapter: Second, and *note <B>Place::."));
}

// The nodes of a large manual are laid out on several cores, the largest first: each
// document still holds its own node and its link, and an index at the end lands on the
// lines of the nodes it names. (The first node is the manual's Top, in menus.vol.)
TEST_F(Conversion, ManyNodesOfUnequalSizeEachBecomeTheirOwnDocument) {
  constexpr std::size_t kNodes = 200;
  std::vector<FixtureNode> nodes;
  std::string index_body = "\n" + std::string("\0\b[index\0\b]", 11) + "\n* Menu:\n\n";
  for (std::size_t i = 0; i < kNodes; ++i) {
    const std::string name = "N" + std::to_string(i), next = i + 1 < kNodes ? "N" + std::to_string(i + 1) : "Index";
    std::string body = "\nThe text of " + name + ".\n";
    for (std::size_t l = 0; l < (i * 37) % 23 * 5; ++l) body += "More of " + name + ".\n";
    nodes.push_back({name, next, "", "", body + "See *note " + next + "::.\n"});
    index_body += "* " + name + ":   " + name + ".   (line 3)\n";
  }
  nodes.push_back({"Index", "", "", "", index_body});
  ASSERT_EQ(convert(nodes).status, 0);
  const StoredDocument index = stored("out/t.vol", "Index");
  for (std::size_t i = 1; i < kNodes; ++i) {
    const std::string name = "N" + std::to_string(i);
    SCOPED_TRACE(name);
    const StoredDocument d = stored("out/t.vol", name);
    ASSERT_GE(d.lines.size(), 5u);
    EXPECT_EQ(d.lines[0], "[t: " + name + "]");
    EXPECT_EQ(d.lines[3], "The text of " + name + ".");
    EXPECT_EQ(d.lines.back(), "See *note <A>" + (i + 1 < kNodes ? "N" + std::to_string(i + 1) : "Index") + "::.");
    // The entry's line (after the title, two blank lines, "* Menu:" and a blank line):
    // "(line 3)" is the node's first line of text, line 4 of its document in volume 1.
    ASSERT_GT(index.lines.size(), 5 + i);
    EXPECT_THAT(index.lines[5 + i], ::testing::StartsWith("\x1e   " + name + ":"));
    EXPECT_THAT(index.lines[5 + i], ::testing::EndsWith(" 1 4"));
  }
}

TEST_F(Conversion, IndexEntriesAreChoiceLinesThatLandOnTheirLine) {
  const std::string index_body = "\nSee *note the\nfirst: First.\n" + std::string("\0\b[index\0\b]", 11) +
                                 "\n* Menu:\n\n* two:                     First.     (line 4)\n"
                                 "* place:                   Place.\n* nowhere:                 Gone.      (line 3)\n";
  const LumovolResult r = convert({{"Top", "First", "", "", "\nTop.\n"},
                                   {"First", "Index", "Top", "Top", "\nOne.\nTwo.\n@@Place@@Three.\n"},
                                   {"Index", "", "First", "Top", index_body}});
  ASSERT_EQ(r.status, 0) << r.err;
  const StoredDocument index = stored("out/t.vol", "Index");
  EXPECT_EQ(index.kind, 'I');
  // "(line 4)" is the node's fourth line counting its header: "Two.", document line 5.
  const std::string rs = "\x1e";
  ASSERT_EQ(index.lines.size(), 12u);
  EXPECT_EQ(index.lines[1], "Prev: First   Up: Top");
  // A cross-reference in a document of choice lines has a choice line of its own.
  EXPECT_EQ(index.lines[3], "See *note the");
  EXPECT_EQ(index.lines[4], "first: First.");
  EXPECT_THAT(index.lines[5], ::testing::StartsWith(rs + "   See: the first\r2 1"));
  EXPECT_THAT(index.lines[9], ::testing::StartsWith(rs + "   two:"));
  EXPECT_THAT(index.lines[9], ::testing::EndsWith("(line 4)\r2 1 5"));
  EXPECT_THAT(index.lines[10], ::testing::EndsWith("\r2 1 6"));
  EXPECT_EQ(index.lines[11], "* nowhere:                 Gone.      (line 3)");
  EXPECT_EQ(stored("out/t.vol", "First").lines[4], "Two.");
}

// lumovol source writes a converted library back as sources that build into volumes
// that check; the landing lines, which a source cannot hold, are said to be left out.
TEST_F(Conversion, SourcesOfTheLibraryBuildAgain) {
  const std::string index_body = "\n" + std::string("\0\b[index\0\b]", 11) +
                                 "\n* Menu:\n\n* two:                     First.     (line 4)\n";
  ASSERT_EQ(convert({{"Top", "First", "", "", "\n* Menu:\n\n* First::\n* Index::\n"},
                     {"First", "Index", "Top", "Top", "\nOne.\nTwo.\n"},
                     {"Index", "", "First", "Top", index_body}})
                .status,
            0);
  ASSERT_EQ(::chdir("out"), 0);
  const LumovolResult source = run_tool({"source", "-c", "lumo.cfg", "-o", "src", "t.vol", "menus.vol"});
  EXPECT_EQ(source.status, 0) << source.err;
  EXPECT_THAT(source.err, HasSubstr("1 landing line of reference lines left out"));
  const LumovolResult build = run_tool({"build", "-c", "lumo.cfg", "src/t.lsrc", "src/menus.lsrc"});
  EXPECT_EQ(build.status, 0) << build.err;
  const LumovolResult check = run_tool({"check"});
  EXPECT_EQ(check.status, 0) << check.out << check.err;
  ASSERT_EQ(::chdir(".."), 0);
}

TEST_F(Conversion, TextIsEscapedWrappedAndInThePcCharacterSet) {
  const std::string long_line(30, 'x');
  const LumovolResult r = convert(
      {{"Top", "", "", "",
        "\n[a] b\\c <B> <longname> x<y\n.q ends nothing\n" + long_line + " " + long_line + " " + long_line + " end\n"
        "caf\xc3\xa9 \xe2\x80\x98quoted\xe2\x80\x99 \xe2\x80\x94 and\xe2\x80\xa6 \xce\xb1\xce\xb2 \xd0\x96 \xc5\x81\t|\n" +
            std::string("\0\b[image src=\"p.png\" alt=\"A picture\"\0\b]", 39) + "\n"}});
  ASSERT_EQ(r.status, 0) << r.err;
  const StoredDocument top = stored("out/menus.vol", "t:Top");
  ASSERT_GE(top.lines.size(), 8u);
  EXPECT_EQ(top.lines[2], "\\[a\\] b\\\\c <B\\> <longname\\> x<y");
  EXPECT_EQ(top.lines[3], "\\.q ends nothing");
  EXPECT_EQ(top.lines[4], long_line + " " + long_line);
  EXPECT_EQ(top.lines[5], long_line + " end");
  // é and α are the PC's own; quotes, dash and ellipsis stand in; the letters the
  // code page lacks are spelt in Latin letters; the tab goes to the next eighth column.
  EXPECT_EQ(top.lines[6], "caf\x82 'quoted' -- and... \xe0" "b Zh L |");
  EXPECT_EQ(top.lines[7], "[A picture]");
  for (const std::string& line : top.lines) EXPECT_LE(cells(line), 79u) << line;
}

TEST_F(Conversion, LongNodeNamesGetUniqueDocumentNames) {
  const std::string a(70, 'a'), b = a + " two";
  const LumovolResult r = convert({{"Top", a, "", "", "\n* Menu:\n\n* " + a + "::\n* " + b + "::\n"},
                                   {a, b, "Top", "Top", "\nA.\n"},
                                   {b, "", a, "Top", "\nB.\n"}});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> rows = lines_of(read_file("out/nodes.tsv"));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1], "t\t" + a + "\tt.vol\t" + std::string(63, 'a') + "\t1");
  EXPECT_EQ(rows[2], "t\t" + b + "\tt.vol\t" + std::string(61, 'a') + "~2\t1");
  ASSERT_EQ(::chdir("out"), 0);
  EXPECT_EQ(run_tool({"check"}).status, 0);
  ASSERT_EQ(::chdir(".."), 0);
}

TEST_F(Conversion, TheDirectoryIsTheEntryAndUpFromTopLeadsThere) {
  write_file("t.info", info_fixture::manual_file("t.info", kManual));
  infoconv::ConversionRequest request;
  request.output_dir = "out";
  request.manual_paths = {"t.info"};
  request.with_directory = true;
  request.directory.sections = {{"Texts", {{"The T", "t", "Top", "A test manual."}, {"Gone", "gone", "Top", ""}}}};
  const infoconv::ConversionResult result = infoconv::convert_manuals(request);
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(result.entry_document, "dir");
  const StoredDocument dir_doc = stored("out/menus.vol", "dir");
  EXPECT_THAT(dir_doc.lines, ::testing::IsSupersetOf({"<A> The T: (t).                   A test manual.", "* Gone: (gone)."}));
  EXPECT_EQ(stored("out/menus.vol", "t:Top").lines[1], "<N> Next: First   <U> Up: (dir)");
  EXPECT_EQ(result.counts.pointer_unfollowable, 0u);
  EXPECT_EQ(result.counts.menu_unfollowable, 1u);
  EXPECT_EQ(result.counts.to_other_manual_missing, 1u);
}

// The files go into the output directory and nowhere else: a link standing where a
// volume goes is replaced, and the file it pointed to is untouched.
TEST_F(Conversion, NeverWritesThroughALinkOutOfTheDirectory) {
  write_file("victim", "keep me");
  ASSERT_EQ(::mkdir("out", 0700), 0);
  ASSERT_EQ(::symlink("../victim", "out/t.vol"), 0);
  ASSERT_EQ(convert(kManual).status, 0);
  EXPECT_EQ(read_file("victim"), "keep me");
  struct stat st{};
  ASSERT_EQ(::lstat("out/t.vol", &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
}

// Several manuals are read at once: the library and the problems still follow the order
// they were named in, with a second manual of the same name left out as before.
TEST_F(Conversion, ManualsReadAtOnceKeepTheOrderTheyWereNamedIn) {
  std::vector<std::string> args = {"info", "-o", "out"};
  std::string volumes, problems;
  for (int n = 1; n <= 6; ++n) {
    const std::string name = "m" + std::to_string(n);
    // m3 has no nodes; the m5 of another directory, named last, is the same manual as m5.
    write_file(name + ".info", n == 3 ? std::string("nothing here\n")
                                      : info_fixture::manual_file(name + ".info", {{"Top", "", "", "", "\n" + name + "\n"}}));
    args.push_back("./" + name + ".info");
    if (n != 3) volumes += std::to_string(n < 3 ? n : n - 1) + " " + name + ".vol\n";
  }
  ASSERT_EQ(::mkdir("again", 0777), 0);
  write_file("again/m5.info", info_fixture::manual_file("m5.info", {{"Top", "", "", "", "\nanother m5\n"}}));
  args.push_back("./again/m5.info");
  const LumovolResult r = run_tool(args);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(read_file("out/lumo.cfg"), HasSubstr("1000 menus.vol\n" + volumes + "endvolumes"));
  EXPECT_THAT(lines_of(r.err), ElementsAre("lumovol info: m3: no nodes found"));
  EXPECT_EQ(stored("out/menus.vol", "m5:Top").lines.back(), "m5");
}

TEST_F(Conversion, BadInputIsSaidPlainly) {
  EXPECT_THAT(run_tool({"info", "-o", "out", "./missing.info"}).err, HasSubstr("no manual './missing.info'"));
  write_file("empty.info", "nothing here\n");
  const LumovolResult r = run_tool({"info", "-o", "out", "./empty.info"});
  EXPECT_EQ(r.status, 1);
  EXPECT_THAT(r.err, HasSubstr("no nodes found"));
  EXPECT_EQ(run_tool({"info", "-o"}).status, 2);
}

}  // namespace
