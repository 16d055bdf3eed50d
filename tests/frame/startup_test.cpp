// The start-up sequence end to end: the first document on the screen, the failures
// that end start-up, the entry name's length limit and the version message.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "frame/frame_state.h"
#include "frame_scenario.h"
#include "platform/backend.h"
#include "screen/keys.h"
#include "support/reader_fixture.h"
#include "support/temp_dir.h"

namespace {

using testing_support::exit_status_of;

void one_document(const std::string& name) {
  frame_test::write_reader_files(name, {}, [&](authoring::Volume& v) {
    v.add(name).line("Welcome to the library.").line("Second line.");
  });
}

TEST(Startup, ShowsTheEntryDocumentAndTheEmptyMessageLine) {
  testing_support::TempDir dir;
  one_document("start");
  auto& pc = testing_support::start_reader();
  EXPECT_EQ("Welcome to the library.", pc.row_trimmed(0));
  EXPECT_EQ("Second line.", pc.row_trimmed(1));
  EXPECT_EQ(std::string(72, ' ') + "F1-HELP", pc.row_trimmed(24));
  EXPECT_STREQ("**start", lumo::first_name);
  EXPECT_EQ(3, pc::screen_view().mode);
}

TEST(Startup, AltXAndYEndsWithStatus0AndAFatalErrorWith1) {
  testing_support::TempDir dir;
  // F3 is a link to function 3, which does not exist: following it is a fatal error.
  frame_test::write_reader_files("start", {}, [](authoring::Volume& v) {
    v.add("start").function_key(lumo::KEY_F3, 3).line("Welcome to the library.");
  });
  testing_support::start_reader();
  EXPECT_EQ(0, exit_status_of([] { testing_support::run_keys({lumo::KEY_ALT_X, 'y'}); }));
  EXPECT_EQ(1, exit_status_of([] { testing_support::run_keys({lumo::KEY_F3, 'x'}); }));
  EXPECT_NE(std::string::npos, pc::stderr_transcript().find("Bad function number"))
      << pc::stderr_transcript();
}

TEST(Startup, AnInvalidOptionIsReportedBeforeTheConfigurationIsRead) {
  testing_support::TempDir dir;  // holds no configuration at all
  // No key is scripted: the fatal error's key wait stops the run with the report shown.
  EXPECT_THROW(testing_support::start_reader({"-x", "nosuch"}), pc::ScriptEnd);
  EXPECT_EQ("invalid option \"-x\"\n\nPress any key to exit program and return to DOS...\n",
            pc::stderr_transcript());
  EXPECT_EQ(3, pc::screen_view().mode);  // the screen was prepared first
}

TEST(Startup, AFirstDocumentThatIsNotFoundIsFatalNamingIt) {
  testing_support::TempDir dir;
  frame_test::write_reader_files("missing", {}, [](authoring::Volume& v) { v.add("other").line("x"); });
  EXPECT_THROW(testing_support::start_reader(), pc::ScriptEnd);
  EXPECT_EQ(0u, pc::stderr_transcript().find("can't get first document \"**missing\"\n"));
}

TEST(Startup, AnEntryNameOf61CharactersFits) {
  testing_support::TempDir dir;
  const std::string longest(61, 'n');
  frame_test::write_reader_files(longest, {}, [](authoring::Volume& v) { v.add("other").line("x"); });
  // The name is looked up in full (and not found in this library).
  EXPECT_THROW(testing_support::start_reader(), pc::ScriptEnd);
  EXPECT_EQ(0u, pc::stderr_transcript().find("can't get first document \"**" + longest + "\"\n"));
}

TEST(Startup, AnEntryNameLongerThan61CharactersIsRefused) {
  testing_support::TempDir dir;
  const std::string too_long(62, 'n');
  frame_test::write_reader_files(too_long, {}, [](authoring::Volume& v) { v.add("other").line("x"); });
  EXPECT_THROW(testing_support::start_reader(), pc::ScriptEnd);
  EXPECT_EQ(0u, pc::stderr_transcript().find("entry document name \"" + too_long +
                                              "\" is longer than 61 characters\n"));
}

class VersionMessage : public ::testing::TestWithParam<const char*> {};

TEST_P(VersionMessage, ShowsTheEditionAndTheBuildStamp) {
  const char* edition = GetParam();
  testing_support::TempDir dir;
  one_document("start");
  auto& pc = testing_support::start_reader({}, edition);
  testing_support::run_keys({lumo::KEY_ALT_V});
  const std::string shown = testing_support::message_text(pc);
  EXPECT_TRUE(std::regex_match(
      shown, std::regex(std::string(edition) +
                        " created [0-9]{2}/[0-9]{2}/[0-9]{2} at [0-9]{2}:[0-9]{2}:[0-9]{2}")))
      << shown;
  EXPECT_EQ(std::string(edition) + " created " + lumo::build_date + " at " + lumo::build_time,
            shown);
}

INSTANTIATE_TEST_SUITE_P(Editions, VersionMessage, ::testing::Values("LUMO", "ZO"));

}  // namespace
