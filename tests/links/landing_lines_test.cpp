// Links that land inside their target: a reference line's landing line after its
// volume number, and a link table entry's line in the landing block.
#include <gtest/gtest.h>

#include "format/volume_format.h"
#include "links/choice_targets.h"
#include "screen/keys.h"
#include "support/library_fixture.h"
#include "support/reader_fixture.h"
#include "support/temp_dir.h"

namespace {

using testing_support::run_keys;
using testing_support::TempDir;

TEST(ReferenceTarget, ReadsALandingLineAfterTheVolume) {
  const struct {
    const char* tail;
    std::uint32_t landing;
  } cases[] = {
      {"512 7 30\n", 30}, {"512 7\n", 0},   {"512 7 x\n", 0},           {"512 7  30\n", 0},
      {"512,7 4\n", 4},   {"512 7 4 more\n", 4}, {"512 7 99999999999\n", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tail);
    const std::string line = std::string("\x1eTitle\r") + c.tail;
    lumo::docid_t id{};
    std::uint32_t landing = 1234;
    ASSERT_EQ(lumo::reference_target(reinterpret_cast<const std::uint8_t*>(line.c_str()), &id, &landing),
              lumo::REF_OK);
    EXPECT_EQ(id, lumo::make_volume_docid(7, 512));
    EXPECT_EQ(landing, c.landing);
  }
}

std::string be32(std::uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16 & 0xFF), static_cast<char>(v >> 8 & 0xFF),
          static_cast<char>(v & 0xFF)};
}

// A target of a title and 60 numbered lines; line n of its text is "line n".
void add_target(authoring::Volume& v) {
  authoring::Document& d = v.add("long", 'P').line("[Long]");
  for (int n = 2; n <= 60; ++n) d.line("line " + std::to_string(n));
}

class LandingLines : public ::testing::Test {
 protected:
  pc::ScriptedBackend& start(const std::string& entry, const std::string& landing_block) {
    authoring::Volume& v = library.volume("main.vol", 7);
    v.add("index", 'I')
        .line("Index")
        .reference_at("   at thirty", "long", "", 30)
        .reference_at("   past the end", "long", "", 500)
        .reference("   no landing", "long");
    authoring::Document& links = v.add("links", 'M').label("A", "long").label("B", "long").line("<A> one <B> two");
    if (!landing_block.empty()) links.block(lumo::volume_format::kLandingTag, landing_block);
    add_target(v);
    return testing_support::start_library(library, entry, {{7, "main.vol"}});
  }
  TempDir dir;
  authoring::Library library;
};

TEST_F(LandingLines, AReferenceLineOpensItsTargetAtTheLine) {
  pc::ScriptedBackend& pc = start("index", "");
  run_keys({lumo::KEY_ENTER});
  EXPECT_EQ(pc.row_trimmed(0), " Long");
  EXPECT_EQ(pc.row_trimmed(1), "line 30");
  // Back and the next: a line past the end opens the target at its start, as does a
  // line without a landing.
  run_keys({lumo::KEY_F6, lumo::KEY_DOWN, lumo::KEY_ENTER});
  EXPECT_EQ(pc.row_trimmed(1), "line 2");
  run_keys({lumo::KEY_F6, lumo::KEY_DOWN, lumo::KEY_DOWN, lumo::KEY_ENTER});
  EXPECT_EQ(pc.row_trimmed(1), "line 2");
}

TEST_F(LandingLines, ALinkEntryLandsOnItsLineByLabelOrByEnter) {
  pc::ScriptedBackend& pc = start("links", be32(0) + be32(40));
  run_keys({'B'});
  EXPECT_EQ(pc.row_trimmed(1), "line 40");
  run_keys({lumo::KEY_F6, 'A'});
  EXPECT_EQ(pc.row_trimmed(1), "line 2");
  // Enter on the second mark follows B through the link table: it lands too.
  run_keys({lumo::KEY_F6, lumo::KEY_DOWN, lumo::KEY_ENTER});
  EXPECT_EQ(pc.row_trimmed(1), "line 40");
}

// A landing block too short for the entry, or one whose length runs past the buffer,
// is no landing: the target opens at its start, and nothing outside the buffer is read.
TEST(DamagedLanding, ADamagedLandingBlockOpensTheTargetAtItsStart) {
  TempDir dir;
  authoring::Library library;
  authoring::Volume& v = library.volume("main.vol", 7);
  v.add("short", 'M')
      .label("A", "long")
      .label("B", "long")
      .label("C", "overrun")
      .line("<A> one <B> two <C> on")
      .block(lumo::volume_format::kLandingTag, be32(0) + std::string("\0\0", 2));
  v.add("overrun", 'M')
      .label("A", "long")
      .label("B", "long")
      .line("<A> one <B> two")
      .block(lumo::volume_format::kLandingTag, std::string("\x7f\xff\xff\xff", 4));
  add_target(v);
  pc::ScriptedBackend& pc = testing_support::start_library(library, "short", {{7, "main.vol"}});
  run_keys({'B'});
  EXPECT_EQ(pc.row_trimmed(0), " Long");
  EXPECT_EQ(pc.row_trimmed(1), "line 2");
  run_keys({lumo::KEY_F6, 'C', 'B'});
  EXPECT_EQ(pc.row_trimmed(0), " Long");
  EXPECT_EQ(pc.row_trimmed(1), "line 2");
}

// The configuration's entry may be followed by the line it opens at, as a reference line
// names one after its volume: the reader starts there, by the same rule as a landing
// link. Words after the entry's name stay ignored.
struct EntryCase {
  const char* entry_lines;  // the first entry line and what follows it
  const char* second_row;
};

class EntryLanding : public ::testing::TestWithParam<EntryCase> {};

TEST_P(EntryLanding, TheEntryOpensAtItsStartLine) {
  TempDir dir;
  authoring::Library library;
  add_target(library.volume("main.vol", 7));
  testing_support::write_library(library);
  testing_support::write_file("lumo.cfg", std::string("Config\n") + GetParam().entry_lines +
                                              "\ndomain main\nentry long\nvolumes\n7 main.vol\nendvolumes\n"
                                              "enddomain\nendconfig\n");
  testing_support::write_scenario_colors();
  pc::ScriptedBackend& pc = testing_support::start_reader();
  EXPECT_EQ(pc.row_trimmed(0), " Long");
  EXPECT_EQ(pc.row_trimmed(1), GetParam().second_row);
  run_keys({lumo::KEY_HOME});
  EXPECT_EQ(pc.row_trimmed(1), "line 2");
}

INSTANTIATE_TEST_SUITE_P(Entries, EntryLanding,
                         ::testing::Values(EntryCase{"entry long\nstartline 30", "line 30"},
                                           EntryCase{"entry long\n  startline  30", "line 30"},
                                           EntryCase{"entry long", "line 2"},
                                           EntryCase{"entry long\nstartline 500", "line 2"},
                                           EntryCase{"entry long\nstartline x", "line 2"},
                                           EntryCase{"entry long\nstartline 30x", "line 2"},
                                           EntryCase{"entry long 30", "line 2"}));

}  // namespace
