// Opening documents by special name or docid, and the Alt-X exit confirmation.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "navigation/history.h"
#include "navigation/special_docs.h"
#include "nav_fixture.h"
#include "screen/keys.h"

namespace {

using nav_test::message_text;
using nav_test::shown_title;
using nav_test::titled;
using testing_support::run_keys;

// Two volumes both holding a document "Twin"; b.vol is listed last, so it is searched
// first.
pc::ScriptedBackend& start_on_twins() {
  authoring::Library library;
  titled(library.volume("a.vol", 1), "Start", 'P', "Start").line("start text");
  titled(library.volume("a.vol", 1), "Twin", 'P', "Twin in a");
  titled(library.volume("b.vol", 2), "Twin", 'P', "Twin in b");
  return nav_test::start_on(library, "Start", {{"a.vol", 1}, {"b.vol", 2}});
}

TEST(OpenNamedDoc, SpecialNamesResolveThroughTheVolumes) {
  const struct {
    const char* name;
    const char* title;
  } cases[] = {
      {"**Twin", " Twin in b"},
      {"***Twin", " Twin in b"},
      {"**(a.vol)Twin", " Twin in a"},
      {"**(b.vol)Twin", " Twin in b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir dir;
    pc::ScriptedBackend& pc = start_on_twins();
    EXPECT_EQ(lumo::open_named_doc(c.name), 1);
    EXPECT_EQ(shown_title(pc), c.title);
  }
}

TEST(OpenNamedDoc, ANameNoVolumeHoldsChangesNothing) {
  testing_support::TempDir dir;
  pc::ScriptedBackend& pc = start_on_twins();
  const std::string before = nav_test::window_picture(pc);

  for (const char* name : {"**Nowhere", "**(a.vol)Nowhere", "**(c.vol)Twin"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(lumo::open_named_doc(name), 0);
    EXPECT_EQ(nav_test::window_picture(pc), before);
    EXPECT_EQ(message_text(pc), "");
    EXPECT_EQ(lumo::hist_count, 0);
  }
  run_keys({lumo::KEY_F6});
  EXPECT_EQ(message_text(pc), "No previous document.");
}

TEST(OpenNamedDoc, ADocidOpensItsDocumentAndIsRecorded) {
  testing_support::TempDir dir;
  authoring::Library library;
  titled(library.volume("a.vol", 1), "Start", 'P', "Start").line("start text");
  titled(library.volume("a.vol", 1), "Other", 'P', "Other");
  pc::ScriptedBackend& pc = nav_test::start_on(library, "Start", {{"a.vol", 1}});
  authoring::Placement other{};
  ASSERT_TRUE(library.find("Other", "a.vol", &other));

  std::uint8_t docid[64] = {'1', static_cast<std::uint8_t>(other.volume >> 8),
                            static_cast<std::uint8_t>(other.volume)};
  for (int k = 0; k < 4; ++k) docid[3 + k] = static_cast<std::uint8_t>(other.offset >> (24 - 8 * k));
  EXPECT_EQ(lumo::open_docid(docid), 1);
  EXPECT_EQ(shown_title(pc), " Other");
  run_keys({lumo::KEY_F6});
  EXPECT_EQ(shown_title(pc), " Start");
}

TEST(OpenNamedDoc, ADocidThatDoesNotLoadChangesNothing) {
  testing_support::TempDir dir;
  pc::ScriptedBackend& pc = start_on_twins();
  const std::string before = nav_test::window_picture(pc);
  const std::uint8_t unknown_volume[64] = {'1', 0x00, 0x07, 0, 0, 0, 2};
  const std::uint8_t missing_file[64] = {'2', 'n', 'o', 'n', 'e', '.', 't', 'x', 't'};

  EXPECT_EQ(lumo::open_docid(unknown_volume), 0);
  EXPECT_EQ(lumo::open_docid(missing_file), 0);
  EXPECT_EQ(nav_test::window_picture(pc), before);
  EXPECT_EQ(lumo::hist_count, 0);
}

// The reader on a one-document library; F2 is a function link to the exit confirmation.
pc::ScriptedBackend& start_for_exit(const char* edition = "LUMO") {
  authoring::Library library;
  titled(library.volume("a.vol", 1), "Start", 'P', "Start")
      .function_key(lumo::KEY_F2, 1)
      .line("start text");
  std::string error;
  EXPECT_TRUE(library.write(&error)) << error;
  nav_test::write_config("Start", {{"a.vol", 1}});
  return testing_support::start_reader({}, edition);
}

TEST(ExitConfirmation, AsksWithTheProgramsName) {
  for (const char* edition : {"LUMO", "ZO"}) {
    SCOPED_TRACE(edition);
    testing_support::TempDir dir;
    pc::ScriptedBackend& pc = start_for_exit(edition);
    run_keys({lumo::KEY_ALT_X});  // the script ends while the prompt waits
    EXPECT_EQ(message_text(pc), std::string("Press Y to exit ") + edition + ".");
  }
}

TEST(ExitConfirmation, YEndsTheProgramWithStatusZero) {
  const std::vector<std::uint16_t> ways[] = {
      {lumo::KEY_ALT_X, 'y'}, {lumo::KEY_ALT_X, 'Y'}, {lumo::KEY_F2, 'y'}};
  for (const auto& keys : ways) {
    testing_support::TempDir dir;
    start_for_exit();
    EXPECT_EQ(testing_support::exit_status_of([&] { run_keys(keys); }), 0);
  }
}

TEST(ExitConfirmation, AnyOtherKeyCancels) {
  const std::uint16_t answers[] = {'n', 'N', lumo::KEY_ESC, lumo::KEY_ENTER, lumo::KEY_F1,
                                   0x115 /* Alt-Y */};
  for (std::uint16_t answer : answers) {
    SCOPED_TRACE(answer);
    for (std::uint16_t ask : {lumo::KEY_ALT_X, lumo::KEY_F2}) {
      testing_support::TempDir dir;
      pc::ScriptedBackend& pc = start_for_exit();
      EXPECT_EQ(testing_support::exit_status_of([&] { run_keys({ask, answer}); }), -1);
      EXPECT_EQ(message_text(pc), "Exit cancelled.");
      EXPECT_EQ(shown_title(pc), " Start");
    }
  }
}

}  // namespace
