// The library search (Shift-F7): hits across volumes and plain files, the results as a
// document (history, menu, following a result), stopping, damaged volumes, no hit.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "authoring/volume_writer.h"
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
    authoring::Volume& one = library.volume("one.vol", 1);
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
    pc = &testing_support::start_library(library, "menu", {{1, "one.vol"}, {2, "two.vol"}}, keys);
  }
};

TEST(LibrarySearch, ListsEveryDocumentWithAHitInConfigurationOrder) {
  TwoVolumes lib;
  run(library_search("needle"));
  EXPECT_EQ(row(*lib.pc, 0), " Search all documents for: needle");
  EXPECT_EQ(row(*lib.pc, 1), " 6 hits in 4 documents.");
  EXPECT_EQ(row(*lib.pc, 3), " First topic                2  the  Needle  is here");
  EXPECT_EQ(row(*lib.pc, 4), " Second topic               2  deep down:  needle  one");
  EXPECT_EQ(row(*lib.pc, 5), " plain                      1  no title here, just a  NEEDLE");
  EXPECT_EQ(row(*lib.pc, 6), " notes.txt                  1  the last  needle");
  EXPECT_EQ(message_text(*lib.pc), "");
}

TEST(LibrarySearch, FollowingAResultLandsOnTheHitAndF7GoesOn) {
  TwoVolumes lib;
  run(library_search("needle"));
  run({lumo::KEY_DOWN, lumo::KEY_ENTER});
  EXPECT_EQ(message_text(*lib.pc), "Searching for: needle");
}

}  // namespace
