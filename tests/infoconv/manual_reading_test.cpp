// Reading Info manuals into the model: nodes and pointers, menus, cross-references,
// index entries, anchors, split and compressed manuals, codings, and damaged files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "info_fixture.h"
#include "info_manual.h"
#include "info_markup.h"
#include "support/temp_dir.h"

namespace {

using info_fixture::FixtureNode;
using info_fixture::kQuote;
using infoconv::Manual;
using infoconv::NodeRef;
using testing_support::TempDir;
using testing_support::write_file;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The callback returns nothing for whatever name it is asked, so a manual parsed this way comes
// only from the bytes given; the split manuals below go through read_manual and real files.
Manual parse(const std::string& bytes) {
  return infoconv::parse_manual("t", bytes, [](const std::string&) { return std::nullopt; });
}

std::string ref_text(const NodeRef& r) { return (r.manual.empty() ? "" : "(" + r.manual + ")") + r.node; }

// Several tests share this manual and count on its lines. The second menu entry has a description
// that runs on to a further line, and a heading stands between entries; neither may turn into an
// entry of its own.
const std::vector<FixtureNode> kSmallManual = {
    {"Top", "First", "", "(dir)",
     "\nThe manual.\n\n* Menu:\n\n* First::          The first chapter.\n"
     "* Second part: Second.   The second\n                  chapter, described at length.\n"
     "Other topics\n* Far away: (other)Node There.  In another manual.\n"},
    {"First", "Second", "Top", "Top", "\nSee *note the second\nchapter: Second, and *Note Top::.\n"},
    {"Second", "", "First", "Top", "\nText of the second chapter.\n"},
};

TEST(ManualReading, NodesPointersAndMenus) {
  const Manual m = parse(info_fixture::manual_file("t.info", kSmallManual));
  EXPECT_THAT(m.problems, ElementsAre());
  ASSERT_EQ(m.nodes.size(), 3u);
  EXPECT_EQ(m.coding, "utf-8");
  const infoconv::Node& top = m.nodes[0];
  EXPECT_EQ(top.name, "Top");
  EXPECT_EQ(ref_text(top.next), "First");
  EXPECT_TRUE(top.prev.empty());
  // A manual named without a node means its Top, so the header's bare (dir) reads back as
  // (dir)Top.
  EXPECT_EQ(ref_text(top.up), "(dir)Top");
  ASSERT_EQ(top.menu.size(), 3u);
  EXPECT_EQ(top.menu[0].label, "First");
  EXPECT_EQ(ref_text(top.menu[0].target), "First");
  EXPECT_EQ(top.menu[1].label, "Second part");
  EXPECT_EQ(ref_text(top.menu[1].target), "Second");
  EXPECT_EQ(ref_text(top.menu[2].target), "(other)Node There");
  EXPECT_EQ(top.menu[0].line, 5u);
  EXPECT_EQ(m.find_node("second"), &m.nodes[2]);
  EXPECT_EQ(m.find_node("Nowhere"), nullptr);
}

TEST(ManualReading, CrossReferencesAcrossLineBreaks) {
  const Manual m = parse(info_fixture::manual_file("t.info", kSmallManual));
  const infoconv::Node& first = m.nodes[1];
  ASSERT_EQ(first.references.size(), 2u);
  EXPECT_EQ(first.references[0].label, "the second chapter");
  EXPECT_EQ(ref_text(first.references[0].target), "Second");
  EXPECT_EQ(first.references[0].line, 1u);
  EXPECT_EQ(ref_text(first.references[1].target), "Top");
}

TEST(ManualReading, QuotedNamesHoldColonsAndCommas) {
  // Without the quote byte on each side, the colon or the comma would end the name early. The
  // quotes go into the header, the menu and the reference, and none of the names read back may
  // still hold them.
  const std::string odd = kQuote + "a: b, c" + kQuote;
  const Manual m = parse(info_fixture::manual_file(
      "t.info", {{"Top", odd, "", "", "\n* Menu:\n\n* " + odd + "::  Odd.\nSee *note " + odd + "::.\n"},
                 {odd, "", "Top", "Top", "\nOdd node.\n"}}));
  ASSERT_EQ(m.nodes.size(), 2u);
  EXPECT_EQ(m.nodes[1].name, "a: b, c");
  EXPECT_EQ(ref_text(m.nodes[0].next), "a: b, c");
  ASSERT_EQ(m.nodes[0].menu.size(), 1u);
  EXPECT_EQ(ref_text(m.nodes[0].menu[0].target), "a: b, c");
  ASSERT_EQ(m.nodes[0].references.size(), 1u);
  EXPECT_EQ(ref_text(m.nodes[0].references[0].target), "a: b, c");
}

TEST(ManualReading, IndexEntriesWithLinesAndDuplicates) {
  // The index mark holds NUL bytes, so its length, 11, is given; built from the literal alone, the
  // string would end at the first NUL and be empty.
  const std::string index_body =
      "\nIndex\n*****\n\n" + std::string("\0\b[index\0\b]", 11) +
      "\n* Menu:\n\n* alpha:                    First.       (line 3)\n"
      "* alpha <1>:                Second.      (line 4)\n"
      "* a topic whose target goes on: Second.\n                                          (line 2)\n"
      "* :recheck::                First.       (line 2)\n"
      "* range: flag:              First.       (line 2)\n"
      "* <https://x.org>:          First.       (line 2)\n";
  const Manual m = parse(info_fixture::manual_file(
      "t.info", {{"Top", "First", "", "", "\nTop.\n"}, {"First", "Second", "Top", "Top", "\nOne.\nTwo.\n"},
                 {"Second", "Index", "First", "Top", "\nA.\nB.\n"}, {"Index", "", "Second", "Top", index_body}}));
  const infoconv::Node* index = m.find_node("Index");
  ASSERT_NE(index, nullptr);
  EXPECT_TRUE(index->is_index);
  ASSERT_EQ(index->index.size(), 6u);
  EXPECT_EQ(index->index[0].topic, "alpha");
  EXPECT_EQ(index->index[0].target_line, 3u);
  EXPECT_EQ(index->index[1].topic, "alpha <1>");
  EXPECT_EQ(ref_text(index->index[1].target), "Second");
  EXPECT_EQ(index->index[2].target_line, 2u);
  // A topic holds colons: its own ends at the line's last colon before white space.
  EXPECT_EQ(index->index[3].topic, ":recheck:");
  EXPECT_EQ(index->index[4].topic, "range: flag");
  EXPECT_EQ(index->index[5].topic, "<https://x.org>");
  // A topic split at the wrong colon would leave part of itself in the target, so finding each
  // target as a node checks the split from the other side.
  for (const infoconv::IndexEntry& e : index->index) EXPECT_NE(m.find_node(e.target.node), nullptr) << e.topic;
  EXPECT_TRUE(index->menu.empty());
}

// The tag table's offsets are hints: nodes are found by their separators, and an
// anchor moves with the node it is in when the table is off.
TEST(ManualReading, AnchorsLandOnTheirLineEvenWithOffsetsOff) {
  const std::vector<FixtureNode> nodes = {
      {"Top", "Chapter", "", "", "\nTop.\n"},
      {"Chapter", "", "Top", "Top", "\nLine one.\nLine two.\n@@Here@@Line three.\nLine four.\n"}};
  for (long error : {0L, 152L, 7L, -3L}) {
    SCOPED_TRACE(error);
    const Manual m = parse(info_fixture::manual_file("t.info", nodes, "utf-8", error));
    ASSERT_EQ(m.nodes.size(), 2u);
    const infoconv::Anchor* a = m.find_anchor("Here");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->node, "Chapter");
    EXPECT_EQ(a->line, 3u);  // the body's line 0 is the blank after the header
    if (error != 0) {
      EXPECT_THAT(m.problems, ElementsAre(HasSubstr("tag table offsets are off")));
    }
  }
}

TEST(ManualReading, FootnotesAndImages) {
  const Manual m = parse(info_fixture::manual_file(
      "t.info", {{"Top", "", "", "",
                  "\nText(1) and a picture:\n" + std::string("\0\b[image src=\"p.png\" alt=\"A picture\"\0\b]", 39) +
                      "\n\n   ---------- Footnotes ----------\n\n   (1) The note.\n"}}));
  ASSERT_EQ(m.nodes.size(), 1u);
  EXPECT_EQ(m.nodes[0].footnotes_line, 4u);
  // An image mark opens with the same bytes as an index mark, so those bytes alone must not make
  // the node an index.
  EXPECT_FALSE(m.nodes[0].is_index);
}

TEST(ManualReading, CodingsBecomeUtf8) {
  // Byte a4 tells the two Latin codings apart: it is the currency sign in ISO-8859-1 and the euro
  // sign in ISO-8859-15. An empty coding makes manual_file leave out the Local Variables block.
  struct Case {
    const char* coding;
    std::string bytes, utf8;
  } cases[] = {
      {"utf-8", "caf\xc3\xa9 \xe2\x80\x98q\xe2\x80\x99", "caf\xc3\xa9 \xe2\x80\x98q\xe2\x80\x99"},
      {"iso-8859-1", "caf\xe9 \xa4", "caf\xc3\xa9 \xc2\xa4"},
      {"iso-8859-15", "caf\xe9 \xa4", "caf\xc3\xa9 \xe2\x82\xac"},
      // A byte that is not UTF-8 in a file that says it is: read as ISO-8859-1, never lost.
      {"utf-8", "caf\xe9!", "caf\xc3\xa9!"},
      {"", "plain", "plain"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coding);
    const Manual m = parse(info_fixture::manual_file("t.info", {{"Top", "", "", "", "\n" + c.bytes + "\n"}}, c.coding));
    ASSERT_EQ(m.nodes.size(), 1u);
    EXPECT_EQ(m.nodes[0].text, "\n" + c.utf8 + "\n");
  }
}

// Damage: a file cut short keeps the nodes before the cut; a file with no node at all
// is reported; a node twice keeps the first.
TEST(ManualReading, DamagedFilesAreReadAsFarAsTheyGo) {
  const std::string whole = info_fixture::manual_file("t.info", kSmallManual);
  // The cut falls right after the blank line of the third node's body, so that node keeps its
  // header and one newline. The tag table is lost too, so the nodes must be found without it.
  const std::string cut = whole.substr(0, whole.find("Text of the second"));
  const Manual truncated = parse(cut);
  ASSERT_EQ(truncated.nodes.size(), 3u);
  EXPECT_EQ(truncated.nodes[2].text, "\n");

  const Manual none = parse("just some text\n");
  EXPECT_TRUE(none.nodes.empty());
  EXPECT_THAT(none.problems, ElementsAre(HasSubstr("no nodes found")));

  const Manual twice = parse(info_fixture::manual_file(
      "t.info", {{"Top", "", "", "", "\nfirst\n"}, {"Top", "", "", "", "\nsecond\n"}}));
  ASSERT_EQ(twice.nodes.size(), 1u);
  EXPECT_EQ(twice.nodes[0].text, "\nfirst\n");
  EXPECT_THAT(twice.problems, ::testing::Contains(HasSubstr("appears twice")));
}

// A split manual whose subfiles are plain or compressed each in its own way.
TEST(ManualReading, SplitManualWithCompressedSubfiles) {
  TempDir dir;
  const std::vector<FixtureNode> nodes = {
      {"Top", "A", "", "", "\n* Menu:\n\n* A::\n* B::\n* C::\n* D::\n"}, {"A", "B", "Top", "Top", "\nA text.\n"},
      {"B", "C", "A", "Top", "\nB text.\n@@In B@@B more.\n"}, {"C", "D", "B", "Top", "\nC text.\n"},
      {"D", "", "C", "Top", "\nD text.\n"}};
  // One node to a subfile makes five, s.info-1 to s.info-5, so each way of storing a subfile is
  // tied to one node: Top plain, A in gzip, B in xz, C in bzip2 and D absent.
  const info_fixture::SplitManual split = info_fixture::split_manual("s.info", nodes, 1);
  ASSERT_EQ(split.subfiles.size(), 5u);
  write_file("s.info.gz", info_fixture::gzip(split.main));
  write_file(split.subfiles[0].first, split.subfiles[0].second);
  write_file(split.subfiles[1].first + ".gz", info_fixture::gzip(split.subfiles[1].second));
  write_file(split.subfiles[2].first + ".xz", info_fixture::xz(split.subfiles[2].second));
  write_file(split.subfiles[3].first + ".bz2", info_fixture::bzip2(split.subfiles[3].second));
  // The fifth subfile is missing.
  std::string error;
  const std::optional<Manual> m = infoconv::read_manual(dir.path() + "/s.info.gz", &error);
  ASSERT_TRUE(m) << error;
  EXPECT_EQ(m->name, "s");
  ASSERT_EQ(m->nodes.size(), 4u);
  EXPECT_EQ(m->nodes[3].name, "C");
  EXPECT_EQ(m->nodes[3].text, "\nC text.\n");
  EXPECT_THAT(m->problems, ElementsAre(HasSubstr("subfile 's.info-5' is missing")));
  const infoconv::Anchor* a = m->find_anchor("In B");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->node, "B");
  EXPECT_EQ(a->line, 2u);
}

// Subfiles are read ahead, several at once; what comes of them is what reading them one
// by one gives: problems in the order of the Indirect table, a subfile over the file
// limit cut, and the limit on the whole manual stopping at the same subfile.
TEST(ManualReading, SubfilesReadAheadGiveWhatReadingThemInTurnGives) {
  TempDir dir;
  std::vector<FixtureNode> nodes = {{"Top", "N1", "", "", "\n* Menu:\n\n* N1::\n"}};
  for (int n = 1; n <= 8; ++n) {
    // N2 alone gets a body over the 1500-byte file limit set below. Top takes the first subfile,
    // so N2 is in s.info-3: each node's number is one less than its subfile's.
    const std::string body(n == 2 ? 2000 : 200, static_cast<char>('a' + n));
    nodes.push_back({"N" + std::to_string(n), n < 8 ? "N" + std::to_string(n + 1) : "", "Top", "Top", "\n" + body + "\n"});
  }
  const info_fixture::SplitManual split = info_fixture::split_manual("s.info", nodes, 1);
  ASSERT_EQ(split.subfiles.size(), 9u);
  write_file("s.info", split.main);
  for (std::size_t i = 0; i < split.subfiles.size(); ++i)
    if (i != 1) write_file(split.subfiles[i].first + ".gz", info_fixture::gzip(split.subfiles[i].second));
  // Both limits are counted in unpacked bytes, though the subfiles are stored in gzip; the cut
  // subfile takes 1500 of the total and the missing one nothing.
  infoconv::ReadLimits limits;
  limits.max_file_bytes = 1500;
  // Room for the main file, s.info-1, s.info-3 as cut and s.info-4 and -5: not for -6.
  limits.max_total_bytes = split.main.size() + split.subfiles[0].second.size() + limits.max_file_bytes +
                           split.subfiles[3].second.size() + split.subfiles[4].second.size();
  std::string error;
  const std::optional<Manual> m = infoconv::read_manual(dir.path() + "/s.info", &error, limits);
  ASSERT_TRUE(m) << error;
  std::vector<std::string> names;
  for (const infoconv::Node& n : m->nodes) names.push_back(n.name);
  EXPECT_THAT(names, ElementsAre("Top", "N2", "N3", "N4"));
  // ElementsAre fixes the order as well: the problems of the missing subfile and of those left out
  // come before the one about the cut file.
  EXPECT_THAT(m->problems, ElementsAre(HasSubstr("subfile 's.info-2' is missing"),
                                       HasSubstr("subfile 's.info-6' and the rest left out"),
                                       HasSubstr("s.info-3.gz: larger than the limit; cut")));
}

// A manual of many nodes of unequal size is decoded on several cores, the largest
// first: each node keeps its own place, text and line numbers, as in the file.
TEST(ManualReading, ManyNodesOfUnequalSizeKeepTheirOwnPlaceAndLines) {
  constexpr std::size_t kNodes = 300;
  std::vector<FixtureNode> nodes;
  std::vector<std::size_t> lines_before_menu(kNodes);
  for (std::size_t i = 0; i < kNodes; ++i) {
    const std::string name = "N" + std::to_string(i), next = "N" + std::to_string((i + 1) % kNodes);
    lines_before_menu[i] = 1 + (i * 37) % 23 * 5;
    std::string body = "\n";
    for (std::size_t l = 1; l < lines_before_menu[i]; ++l) body += "Line " + std::to_string(l) + " of " + name + ".\n";
    body += "* Menu:\n* " + next + "::\nSee *note " + next + "::.\n";
    nodes.push_back({name, next, "", "", body});
  }
  const Manual m = parse(info_fixture::manual_file("t.info", nodes));
  ASSERT_EQ(m.nodes.size(), kNodes);
  for (std::size_t i = 0; i < kNodes; ++i) {
    SCOPED_TRACE(nodes[i].name);
    const infoconv::Node& n = m.nodes[i];
    EXPECT_EQ(n.name, nodes[i].name);
    EXPECT_EQ(n.text, nodes[i].body);
    EXPECT_EQ(ref_text(n.next), nodes[i].next);
    ASSERT_EQ(n.menu.size(), 1u);
    EXPECT_EQ(ref_text(n.menu[0].target), nodes[i].next);
    EXPECT_EQ(n.menu[0].line, lines_before_menu[i] + 1);
    ASSERT_EQ(n.references.size(), 1u);
    EXPECT_EQ(n.references[0].line, lines_before_menu[i] + 2);
  }
}

TEST(ManualReading, DamagedCompressedDataKeepsWhatCameBefore) {
  TempDir dir;
  const std::string whole = info_fixture::manual_file("t.info", kSmallManual);
  const std::string packed = info_fixture::gzip(whole);
  // A gzip stream unpacks from the front, so half of it still gives the beginning of the manual;
  // its end, with the checksum, is gone.
  write_file("t.info.gz", packed.substr(0, packed.size() / 2));
  std::string error;
  const std::optional<Manual> m = infoconv::read_manual("t.info.gz", &error);
  ASSERT_TRUE(m) << error;
  EXPECT_FALSE(m->nodes.empty());
  EXPECT_THAT(m->problems, ::testing::Contains(HasSubstr("gzip data ends early")));
}

// A subfile named with a directory, or a link that leads out of the manual's
// directory, is never read.
TEST(ManualReading, SubfilesOutsideTheManualsDirectoryAreRefused) {
  TempDir dir;
  ASSERT_EQ(::mkdir("manuals", 0700), 0);
  // The file holds a well-formed node, so if it were read the node would show up in m->nodes and
  // the check for an empty list would fail.
  write_file("secret-1", info_fixture::node_text("x", {"Secret", "", "", "", "\nsecret text\n"}));
  // The name linked-1 has no directory in it; only where the link leads puts it outside.
  ASSERT_EQ(::symlink("../secret-1", "manuals/linked-1"), 0);
  const std::string main = "preamble\n" + info_fixture::kSeparator +
                           "\nIndirect:\n../secret-1: 10\n/etc/passwd: 20\nlinked-1: 30\n" +
                           info_fixture::kSeparator + "\nTag Table:\n(Indirect)\n" + info_fixture::kSeparator +
                           "\nEnd Tag Table\n";
  write_file("manuals/h.info", main);
  std::string error;
  const std::optional<Manual> m = infoconv::read_manual("manuals/h.info", &error);
  // Refusing subfiles doesn't fail the read: the manual comes back without nodes, and each refusal
  // is among its problems.
  ASSERT_TRUE(m) << error;
  EXPECT_TRUE(m->nodes.empty());
  EXPECT_THAT(m->problems, ::testing::IsSupersetOf({HasSubstr("'../secret-1' is outside the manual's directory"),
                                                    HasSubstr("'/etc/passwd' is outside the manual's directory"),
                                                    HasSubstr("'linked-1' leads outside the manual's directory")}));
}

// A name looked up as it stands only when normalizing it would change nothing.
TEST(ManualReading, NamesAreNormalizedUnlessTheyAreAlready) {
  const struct {
    const char* name;
    const char* normalized;
  } kCases[] = {
      {"", ""},           {"Top", "Top"},       {"Two words", "Two words"}, {" Top", "Top"},
      {"Top ", "Top"},    {"Two  words", "Two words"}, {"Two\twords", "Two words"},
      {"Two\nwords", "Two words"}, {"Two\r", "Two"}, {" ", ""},   {"a b c", "a b c"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(infoconv::normalized_name(c.name), c.normalized);
    // is_normalized must be true just when normalizing leaves the name unchanged. One side is made
    // a std::string so that the characters are compared and not two pointers.
    EXPECT_EQ(infoconv::is_normalized(c.name), std::string(c.name) == c.normalized);
  }
  const Manual m = parse(info_fixture::manual_file("t.info", kSmallManual));
  ASSERT_EQ(m.nodes.size(), 3u);
  EXPECT_EQ(m.find_node(" Second\n"), &m.nodes[2]);
  EXPECT_EQ(m.find_node("second"), &m.nodes[2]);
}

TEST(ManualReading, ManualNames) {
  // The directory, the compression suffix, the subfile number and .info are all taken off.
  EXPECT_EQ(infoconv::manual_name_of("/usr/share/info/find.info-2.gz"), "find");
  EXPECT_EQ(infoconv::manual_name_of("coreutils.info.xz"), "coreutils");
  EXPECT_EQ(infoconv::manual_name_of("dir"), "dir");
  // The hyphen and digits stand before .info here, so they belong to the name and stay.
  EXPECT_EQ(infoconv::manual_name_of("automake-1.16.info"), "automake-1.16");
  EXPECT_EQ(infoconv::parse_node_ref("(coreutils)ls invocation").node, "ls invocation");
  EXPECT_EQ(infoconv::parse_node_ref("(coreutils)").node, "Top");
}

}  // namespace
