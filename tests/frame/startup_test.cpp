// The start-up sequence end to end: the first document on the screen, the failures
// that end start-up, the entry name's length limit and the version message.
#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <string>

#include "platform/backend.h"
#include "screen/keys.h"
#include "settings/settings_state.h"
#include "support/case_names.h"
#include "support/fatal_expectation.h"
#include "support/library_fixture.h"
#include "support/reader_fixture.h"
#include "support/temp_dir.h"

namespace {

using testing_support::ends_in_fatal_error;
using testing_support::exit_status_of;
using testing_support::stops_at_fatal_prompt;

void one_document(const std::string& name) {
  testing_support::write_one_volume(name, [&](authoring::Volume& v) {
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
  testing_support::write_one_volume("start", [](authoring::Volume& v) {
    v.add("start").function_key(lumo::KEY_F3, 3).line("Welcome to the library.");
  });
  testing_support::start_reader();
  EXPECT_EQ(0, exit_status_of([] { testing_support::run_keys({lumo::KEY_ALT_X, 'y'}); }));
  EXPECT_TRUE(ends_in_fatal_error(
      [] { testing_support::run_keys({lumo::KEY_F3, 'x'}); },
      "Bad function number"));
}

TEST(Startup, AnInvalidOptionIsReportedBeforeTheConfigurationIsRead) {
  testing_support::TempDir dir;  // holds no configuration at all
  // No key is scripted: the fatal error's key wait stops the run with the report shown.
  EXPECT_TRUE(stops_at_fatal_prompt(
      [] { testing_support::start_reader({"-x", "nosuch"}); },
      "invalid option \"-x\""));
  EXPECT_EQ(3, pc::screen_view().mode);  // the screen was prepared first
}

// Entry documents that end start-up with a fatal error naming them; the library holds
// only a document "other".
struct RefusedEntry {
  const char* name;
  std::string entry;
  std::string report;
  std::string context;  // the host's line after the report, "" for none
};

void PrintTo(const RefusedEntry& c, std::ostream* os) {
  *os << c.name << ": entry " << ::testing::PrintToString(c.entry);
}

class EntryDocument : public ::testing::TestWithParam<RefusedEntry> {};

TEST_P(EntryDocument, IsFatalNamingIt) {
  const RefusedEntry& c = GetParam();
  testing_support::TempDir dir;
  testing_support::write_one_volume(c.entry,
                                    [](authoring::Volume& v) { v.add("other").line("x"); });
  EXPECT_TRUE(stops_at_fatal_prompt([] { testing_support::start_reader(); }, c.report));
  EXPECT_EQ(pc::host_error_output(), c.report + "\n" + c.context + (c.context.empty() ? "" : "\n"));
}

const std::string kLongest(61, 'n');
const std::string kTooLong(62, 'n');

INSTANTIATE_TEST_SUITE_P(
    Refused, EntryDocument,
    ::testing::Values(
        RefusedEntry{"NotFound", "missing", "can't get first document \"**missing\"",
                     "lumo.cfg: the entry document \"missing\" is not in the configured volumes, "
                     "or cannot be read"},
        // A name of 61 characters fits: it is looked up in full (and not found here).
        RefusedEntry{"Of61CharactersIsLookedUp", kLongest,
                     "can't get first document \"**" + kLongest + "\"",
                     "lumo.cfg: the entry document \"" + kLongest +
                         "\" is not in the configured volumes, or cannot be read"},
        RefusedEntry{"LongerThan61CharactersIsRefused", kTooLong,
                     "entry document name \"" + kTooLong + "\" is longer than 61 characters",
                     ""}),
    [](const ::testing::TestParamInfo<RefusedEntry>& info) { return std::string(info.param.name); });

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

INSTANTIATE_TEST_SUITE_P(Editions, VersionMessage, ::testing::Values("LUMO", "ZO"),
                         testing_support::TextCaseName());

}  // namespace
