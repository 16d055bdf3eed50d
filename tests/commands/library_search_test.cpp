// The library search (Shift-F7): hits across volumes and plain files, the results as a
// document (history, menu, following a result), stopping, damaged volumes, no hit.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "authoring/volume_writer.h"
#include "commands/library_docs.h"
#include "format/volume_format.h"
#include "platform/scripted/scripted_backend.h"
#include "screen/keys.h"
#include "support/library_fixture.h"
#include "support/reader_fixture.h"
#include "support/temp_dir.h"
#include "support/volume_patch.h"

namespace {

using testing_support::message_text;
using testing_support::run_keys;
using testing_support::SELECT_ATTR;
namespace vf = lumo::volume_format;
using Keys = std::vector<std::uint16_t>;

Keys library_search(const std::string& typed) {
  Keys keys{lumo::KEY_SHIFT_F7};
  for (unsigned char c : typed) keys.push_back(c);
  keys.push_back(lumo::KEY_ENTER);
  return keys;
}

void run(const Keys& keys) { run_keys(keys); }

std::string row(const pc::ScriptedBackend& pc, int r) { return pc.row_trimmed(r); }

// Two volumes and a plain file, all holding "needle" somewhere: the menu (volume 1)
// names the others; notes.txt is a key definition's '@' target.
struct TwoVolumes {
  testing_support::TempDir dir;
  authoring::Library library;
  pc::ScriptedBackend* pc = nullptr;

  explicit TwoVolumes(const testing_support::KeyDefinitions& extra_keys = {}) {
    authoring::Volume& one = library.volume("one.vol", 1000);
    one.add("menu", 'M').line("[The menu]").line("Nothing to see here.");
    one.add("first", 'P').line("[First topic]").line("a line").line("the Needle is here")
        .line("another needle line");
    authoring::Volume& two = library.volume("two.vol", 2);
    authoring::Document& second = two.add("second", 'P').line("[Second topic]");
    for (int i = 0; i < 60; ++i) second.line("filler line " + std::to_string(i));
    second.line("deep down: needle one").line("more filler").line("needle two");
    two.add("plain", 'P').line("no title here, just a NEEDLE");
    testing_support::write_file("notes.txt", "Notes\nthe last needle\n");
    testing_support::KeyDefinitions keys{{0x13B, "@notes.txt"}};
    keys.insert(keys.end(), extra_keys.begin(), extra_keys.end());
    pc = &testing_support::start_library(library, "menu", {{1000, "one.vol"}, {2, "two.vol"}}, keys);
  }
};

TEST(LibrarySearch, ListsEveryDocumentWithAHitInConfigurationOrder) {
  TwoVolumes lib;
  run(library_search("needle"));
  EXPECT_EQ(row(*lib.pc, 0), " Search all documents for: needle");
  EXPECT_EQ(row(*lib.pc, 1), " 6 hits in 4 documents.");
  EXPECT_EQ(row(*lib.pc, 3), "  First topic               2  the Needle is here");
  EXPECT_EQ(row(*lib.pc, 4), "  Second topic              2  deep down: needle one");
  EXPECT_EQ(row(*lib.pc, 5), "  plain                     1  no title here, just a NEEDLE");
  EXPECT_EQ(row(*lib.pc, 6), "  notes.txt                 1  the last needle");
  EXPECT_EQ(message_text(*lib.pc), "");
}

// The attribute of each cell of a row from `first` to `last` as 'h' (highlight), 'm'
// (main) or '?' (anything else).
std::string highlight_picture(const pc::ScriptedBackend& pc, int r, int first, int last) {
  std::string picture;
  for (int col = first; col <= last; ++col) {
    const std::uint8_t a = pc.attr(r, col);
    picture += a == testing_support::HIGHLIGHT_ATTR ? 'h' : a == testing_support::MAIN_ATTR ? 'm' : '?';
  }
  return picture;
}

// The phrase alone is highlighted, inside a word too, and the line reads as it does in
// its document: no cell is given to the highlight marks.
TEST(LibrarySearch, ThePhraseAloneIsHighlightedInPlace) {
  TwoVolumes lib;
  run(library_search("eedl"));
  EXPECT_EQ(row(*lib.pc, 4), "  Second topic              2  deep down: needle one");
  // Columns 31.. hold "deep down: needle one".
  EXPECT_EQ(highlight_picture(*lib.pc, 4, 31, 52), "mmmmmmmmmmmmhhhhmmmmmm");
  run(library_search("no"));
  EXPECT_EQ(row(*lib.pc, 5), "  plain                     1  no title here, just a NEEDLE");
  EXPECT_EQ(highlight_picture(*lib.pc, 5, 29, 36), "mmhhmmmm");
  EXPECT_EQ(row(*lib.pc, 6), "  notes.txt                 1  Notes");
  EXPECT_EQ(highlight_picture(*lib.pc, 6, 29, 37), "mmhhmmmmm");
}

// A result reads like a line of a list: the whole title inside the selection bar, the
// excerpt as the reader shows its line (no highlight marks or escapes, no blanks that
// centre a title), cut where the bar ends.
TEST(LibrarySearch, AResultReadsLikeALineOfAList) {
  testing_support::TempDir dir;
  authoring::Library library;
  authoring::Volume& v = library.volume("one.vol", 1);
  v.add("menu", 'M').line("[                         LUMO  -  the hypertext reader]").line("nothing");
  v.add("marks", 'P').line("[Marks]").line("a \\[sic\\] [bright] word, then LUMO " + std::string(60, 'x'));
  pc::ScriptedBackend& pc = testing_support::start_library(library, "menu", {{1, "one.vol"}});
  run(library_search("lumo"));
  EXPECT_EQ(row(pc, 3), "  LUMO  -  the hypertext    1  LUMO  -  the hypertext reader");
  EXPECT_EQ(testing_support::select_runs(pc, 3), "2-76");
  EXPECT_EQ(row(pc, 4), "  Marks                     1  a [sic]  bright  word, then LUMO " + std::string(13, 'x'));
  EXPECT_EQ(highlight_picture(pc, 4, 58, 63), "mhhhhm");
  EXPECT_EQ(pc.row_text(4).size(), 80u);
  EXPECT_EQ(pc.row_text(4)[76], 'x');
  EXPECT_EQ(pc.row_text(4)[77], ' ');
}

// The window row showing `text` (trimmed), or -1.
int row_showing(const pc::ScriptedBackend& pc, const std::string& text) {
  for (int r = 0; r < 24; ++r)
    if (pc.row_trimmed(r) == text) return r;
  return -1;
}

// What F7 shows for `target` searched from the top of the current document.
std::string f7_picture(pc::ScriptedBackend& pc, const std::string& target) {
  Keys keys{lumo::KEY_HOME, lumo::KEY_F7};
  for (unsigned char c : target) keys.push_back(c);
  keys.push_back(lumo::KEY_ENTER);
  run(keys);
  return testing_support::window_picture(pc);
}

TEST(LibrarySearch, FollowingAResultLandsOnTheHitAsF7ShowsItAndF7GoesOn) {
  TwoVolumes lib;
  run(library_search("needle"));
  // The second result: the hit lies 60 lines down in its document.
  run({lumo::KEY_DOWN, lumo::KEY_ENTER});
  EXPECT_EQ(message_text(*lib.pc), "Searching for: needle");
  const std::string landed = testing_support::window_picture(*lib.pc);
  const int hit_row = row_showing(*lib.pc, "deep down: needle one");
  ASSERT_GT(hit_row, 5);
  EXPECT_EQ(lib.pc->attr(hit_row, 11), SELECT_ATTR);
  EXPECT_EQ(lib.pc->attr(hit_row, 10), testing_support::MAIN_ATTR);
  // F7 and Enter: the next hit of the same document.
  run({lumo::KEY_F7, lumo::KEY_ENTER});
  const int next_row = row_showing(*lib.pc, "needle two");
  ASSERT_GE(next_row, 0);
  EXPECT_EQ(lib.pc->attr(next_row, 0), SELECT_ATTR);
  EXPECT_EQ(f7_picture(*lib.pc, "needle"), landed);
}

TEST(LibrarySearch, APlainFileResultOpensTheFileAtItsHit) {
  TwoVolumes lib;
  run(library_search("needle"));
  run({lumo::KEY_DOWN, lumo::KEY_DOWN, lumo::KEY_DOWN, lumo::KEY_ENTER});
  const int hit_row = row_showing(*lib.pc, "the last needle");
  ASSERT_GE(hit_row, 0);
  EXPECT_EQ(lib.pc->attr(hit_row, 9), SELECT_ATTR);
}

TEST(LibrarySearch, EscFromAResultGoesToTheMenu) {
  TwoVolumes lib;
  run(library_search("needle"));
  run({lumo::KEY_ENTER, lumo::KEY_ESC});
  EXPECT_EQ(row(*lib.pc, 0), " The menu");
}

TEST(LibrarySearch, TheResultsTakePartInTheHistoryAndTheMenu) {
  TwoVolumes lib;
  run(library_search("needle"));
  run({lumo::KEY_ENTER});
  ASSERT_EQ(row_showing(*lib.pc, "the Needle is here") >= 0, true);
  // F6 comes back to the results, as they were left.
  run({lumo::KEY_F6});
  EXPECT_EQ(row(*lib.pc, 0), " Search all documents for: needle");
  EXPECT_EQ(testing_support::selected_rows(*lib.pc), std::vector<int>{3});
  // A second search makes a list of its own; the first is still there behind it.
  run(library_search("second"));
  EXPECT_EQ(row(*lib.pc, 0), " Search all documents for: second");
  run({lumo::KEY_F6});
  EXPECT_EQ(row(*lib.pc, 0), " Search all documents for: needle");
  // Enter at the prompt repeats the last library search.
  run({lumo::KEY_SHIFT_F7, lumo::KEY_ENTER});
  EXPECT_EQ(row(*lib.pc, 0), " Search all documents for: second");
}

TEST(LibrarySearch, F7AndPrintingWorkInTheResults) {
  TwoVolumes lib;
  setenv("LUMO_PRN", (lib.dir.path() + "/printer.out").c_str(), 1);
  run(library_search("needle"));
  run({lumo::KEY_F7, 'n', 'o', 't', 'e', 's', lumo::KEY_ENTER});
  EXPECT_EQ(message_text(*lib.pc), "Searching for: notes");
  run({lumo::KEY_F5});
  const std::string printed = testing_support::read_file("printer.out");
  EXPECT_NE(printed.find("Search all documents for: needle"), std::string::npos) << printed;
  EXPECT_NE(printed.find("notes.txt"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("@notes.txt"), std::string::npos) << printed;  // the hidden part
  // A result prints as it shows: the highlight's marks take no room.
  EXPECT_NE(printed.find("  First topic               2  the Needle is here\r\n"), std::string::npos) << printed;
}

TEST(LibrarySearch, ALibraryKeyDefinitionForShiftF7Wins) {
  TwoVolumes lib({{0x15A, "@notes.txt"}});
  run(library_search("needle"));
  EXPECT_EQ(row(*lib.pc, 0), "Notes");
}

TEST(LibrarySearch, NoHitSaysNotFoundAndChangesNothing) {
  TwoVolumes lib;
  const std::string before = testing_support::window_picture(*lib.pc);
  run(library_search("haystack"));
  EXPECT_EQ(message_text(*lib.pc), "Not found.");
  EXPECT_EQ(testing_support::window_picture(*lib.pc), before);
  run({lumo::KEY_F6});
  EXPECT_EQ(message_text(*lib.pc), "No previous document.");
}

TEST(LibrarySearch, AKeyStopsTheSearchAndTheHitsSoFarAreShown) {
  TwoVolumes lib;
  // Seen by the first poll, after the first document, which holds a hit ("the menu"):
  // the others ("Nothing to see here." aside) hold "the" too.
  for (std::uint16_t key : library_search("the")) lib.pc->press(key);
  lib.pc->type_ahead('x', 0);
  run({});
  EXPECT_EQ(row(*lib.pc, 1), " 1 hit in 1 document.");
  EXPECT_EQ(row(*lib.pc, 2), " Stopped by a key after 1 of 5 documents.");
  EXPECT_EQ(lib.pc->keys_left(), 0u);
}

TEST(LibrarySearch, AnUnreadableDocumentIsSkippedAndCounted) {
  TwoVolumes lib;
  authoring::Placement p{};
  ASSERT_TRUE(lib.library.find("second", "two.vol", &p));
  // A record length that wraps the document to nothing: the reader cannot open it.
  testing_support::VolumePatch(lib.library.image("two.vol"))
      .put_record_be32(p.offset, vf::kRecordLength, 0xFFFFFFFCu)
      .write("two.vol");
  run(library_search("needle"));
  EXPECT_EQ(row(*lib.pc, 1), " 4 hits in 3 documents.");
  EXPECT_EQ(row(*lib.pc, 2), " 1 unreadable document skipped.");
  EXPECT_EQ(row(*lib.pc, 5), "  plain                     1  no title here, just a NEEDLE");
}

}  // namespace

namespace {

// The library search finds in a document exactly what F7 finds there.
struct AgreeCase {
  const char* name;
  std::vector<std::string> lines;
  bool found;
};

void PrintTo(const AgreeCase& c, std::ostream* os) { *os << c.name; }

class AgreesWithF7 : public ::testing::TestWithParam<AgreeCase> {};

TEST_P(AgreesWithF7, FindsWhatTheWordSearchFinds) {
  const AgreeCase& c = GetParam();
  testing_support::TempDir dir;
  authoring::Library library;
  authoring::Volume& v = library.volume("one.vol", 1000);
  v.add("menu", 'M').line("[The menu]");
  authoring::Document& doc = v.add("doc", 'P');
  for (const std::string& line : c.lines) doc.line(line);
  pc::ScriptedBackend& pc = testing_support::start_library(library, "doc", {{1000, "one.vol"}});
  run({lumo::KEY_F7, 'z', 'a', 'p', lumo::KEY_ENTER});
  EXPECT_EQ(message_text(pc) != "Not found.", c.found) << "F7";
  run(library_search("zap"));
  EXPECT_EQ(message_text(pc) != "Not found.", c.found) << "Shift-F7";
}

const std::string kLong(5000, 'x');

std::vector<std::string> with_last(std::vector<std::string> lines, const std::string& last) {
  lines.push_back(last);
  return lines;
}

// A line too long for a buffer is cut where the buffer ends; a hit across the cut is
// found by neither search. The document's text begins 66 bytes into its record, so
// the cut falls 4030 bytes into the line: the hit is tried at each place around it.
class AgreesAroundTheCut : public ::testing::TestWithParam<int> {};

TEST_P(AgreesAroundTheCut, OfALineTooLongForABuffer) {
  testing_support::TempDir dir;
  authoring::Library library;
  library.volume("one.vol", 1000).add("doc", 'P').line(kLong.substr(0, GetParam()) + "zap" + kLong);
  pc::ScriptedBackend& pc = testing_support::start_library(library, "doc", {{1000, "one.vol"}});
  run({lumo::KEY_F7, 'z', 'a', 'p', lumo::KEY_ENTER});
  const bool f7 = message_text(pc) != "Not found.";
  // 4028 and 4029 put the hit across the cut.
  EXPECT_EQ(f7, GetParam() != 4028 && GetParam() != 4029);
  run(library_search("zap"));
  EXPECT_EQ(message_text(pc) != "Not found.", f7);
}

INSTANTIATE_TEST_SUITE_P(Leads, AgreesAroundTheCut, ::testing::Range(4025, 4033));

INSTANTIATE_TEST_SUITE_P(
    Texts, AgreesWithF7,
    ::testing::Values(
        AgreeCase{"PlainHit", {"one", "a ZAP here"}, true},
        AgreeCase{"FarDownPastManyBlocks", with_last(testing_support::numbered("line ", 1, 20000), "zap"), true},
        AgreeCase{"AfterTheEndMark", {"one", ".q", "zap"}, false},
        AgreeCase{"EndMarkNeedsItsLineStart", {"one", " .Q", "zap"}, true},
        AgreeCase{"AfterATabTheLineIsNotSearched", {"one\tzap"}, false},
        AgreeCase{"RecordSeparatorIsSearched", {"\x1e" "zap"}, true},
        AgreeCase{"DeepInALongLine", {kLong.substr(0, 4000) + "zap"}, true},
        AgreeCase{"BeyondTheCutOfALineTooLongForABuffer", {kLong + "zap"}, true}),
    [](const ::testing::TestParamInfo<AgreeCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The plain files the search looks through are those Enter opens: a bar line's file name
// ends at a NUL as it does for Enter, so a file named twice, once with a NUL after its
// name, is searched once.
TEST(LibrarySearchFiles, BarLinesNameTheFilesEnterOpensEachOnce) {
  testing_support::TempDir dir;
  authoring::Library library;
  library.volume("one.vol", 1).add("menu", 'M').line("[The menu]");
  testing_support::write_file("one.txt", "One\n");
  testing_support::write_file("two.txt", "Two\n");
  testing_support::write_file("files.idx", std::string("|\nOne  |one.txt\nAgain|one.txt\0tail\nTwo  | two.txt x\n", 52));
  testing_support::start_library(library, "menu", {{1, "one.vol"}}, {{0x13B, "@files.idx"}});
  EXPECT_EQ(lumo::library_plain_files(), (std::vector<std::string>{"files.idx", "one.txt", "two.txt"}));
}

}  // namespace
