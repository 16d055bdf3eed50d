// The command line: leading switches, option letters and their fatal message, and
// the configuration name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/config_state.h"
#include "frame/command_line.h"
#include "platform/backend.h"
#include "platform/scripted/scripted_backend.h"
#include "screen/bios_services.h"
#include "screen/screen_setup.h"
#include "settings/settings_state.h"
#include "support/fatal_expectation.h"
#include "support/reader_fixture.h"

namespace {

// Runs the command-line step over `args` (after the program name). A fatal error
// waits for a key, so one is pressed beforehand.
void run_command_line(std::vector<std::string> args) {
  auto& backend = pc::ScriptedBackend::install();
  lumo::screen_init();
  backend.press('x');
  static std::vector<std::vector<std::string>> kept;  // the settings point into these
  kept.push_back(std::move(args));
  std::vector<char*> argv{const_cast<char*>("lumo")};
  for (std::string& a : kept.back()) argv.push_back(a.data());
  argv.push_back(nullptr);
  lumo::read_command_line(static_cast<int>(argv.size()) - 1, argv.data());
}

// The exit status the command-line step ended the program with, or -1 when it returned.
int read_args(const std::vector<std::string>& args) {
  return testing_support::exit_status_of([&] { run_command_line(args); });
}

TEST(Options, LettersAreCaseInsensitiveAndNameTheColoursFileFromTheLetter) {
  struct Case {
    const char* arg;
    int fast;
    const char* color_file;
  } cases[] = {
      {"-r", 1, "colors.vyt"},  {"-R", 1, "colors.vyt"}, {"/r", 1, "colors.vyt"},
      {"-rxyz", 1, "colors.vyt"}, {"-c", 0, "c"},        {"/Cfoo", 0, "Cfoo"},
      {"-colors2.vyt", 0, "colors2.vyt"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(-1, read_args({c.arg})) << c.arg;
    EXPECT_EQ(c.fast, lumo::fast_video) << c.arg;
    EXPECT_STREQ(c.color_file, lumo::color_file) << c.arg;
    lumo::fast_video = 0;
    lumo::color_file = "colors.vyt";
  }
}

TEST(Options, AnyOtherLetterIsFatalNamingTheWholeArgument) {
  for (const char* arg : {"-x", "/Q", "-", "-DEBUG"}) {
    EXPECT_TRUE(testing_support::ends_in_fatal_error([&] { run_command_line({arg}); },
                                                     std::string("invalid option \"") + arg + "\""));
  }
}

TEST(Options, DebugAfterAnotherArgumentIsAnOrdinaryOption) {
  EXPECT_TRUE(testing_support::ends_in_fatal_error([] { run_command_line({"a", "-debug"}); },
                                                   "invalid option \"-debug\""));
  EXPECT_EQ(0, lumo::debug_mode);
}

TEST(Options, LeadingSwitchesAreTakenInAnyOrderAndNumber) {
  ASSERT_EQ(-1, read_args({"-time", "-debug", "-time", "-r", "cfg"}));
  EXPECT_EQ(1, lumo::debug_mode);
  EXPECT_EQ(1, lumo::fast_video);
  EXPECT_STREQ("cfg", lumo::cfg_name);
  ASSERT_EQ(-1, read_args({"-time"}));
  EXPECT_STREQ("cfg", lumo::cfg_name);
}

TEST(Options, TheLastPositionalArgumentNamesTheConfiguration) {
  ASSERT_EQ(-1, read_args({}));
  EXPECT_STREQ("lumo", lumo::cfg_name);
  ASSERT_EQ(-1, read_args({"a", "-r", "b"}));
  EXPECT_STREQ("b", lumo::cfg_name);
}

// A host path begins with '/' as an option does: holding another '/' makes it the
// configuration, while the one-letter options keep their meaning.
TEST(Options, AnArgumentBeginningWithSlashThatHoldsAnotherIsTheConfiguration) {
  ASSERT_EQ(-1, read_args({"/r", "/home/me/lib/garden.cfg"}));
  EXPECT_STREQ("/home/me/lib/garden.cfg", lumo::cfg_name);
  EXPECT_EQ(1, lumo::fast_video);
  ASSERT_EQ(-1, read_args({"/home/me/lib/garden", "/cmine.vyt"}));
  EXPECT_STREQ("/home/me/lib/garden", lumo::cfg_name);
  EXPECT_STREQ("cmine.vyt", lumo::color_file);
  // A '-' argument is always an option, so a colours file may be named with a path.
  ASSERT_EQ(-1, read_args({"-c/tmp/colors.vyt"}));
  EXPECT_STREQ("c/tmp/colors.vyt", lumo::color_file);
}

}  // namespace
