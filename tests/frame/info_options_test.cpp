// --help and --version: the answer for each edition, and a line that asks for neither.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "frame/info_options.h"
#include "settings/settings_state.h"

namespace {

std::string answer(std::vector<std::string> args, const char* edition = "LUMO") {
  std::vector<char*> argv{const_cast<char*>("lumo")};
  for (std::string& a : args) argv.push_back(a.data());
  return lumo::info_option_answer(static_cast<int>(argv.size()), argv.data(), edition);
}

TEST(InfoOptions, VersionGivesTheReleaseAndTheBuildStamp) {
  EXPECT_TRUE(std::regex_match(lumo::release, std::regex("[0-9]+\\.[0-9]+(\\.[0-9]+)*")))
      << lumo::release;
  for (const char* edition : {"LUMO", "ZO"}) {
    EXPECT_EQ(answer({"--version"}, edition), std::string(edition) + " " + lumo::release +
                                                  " (created " + lumo::build_date + " at " +
                                                  lumo::build_time + ")\n");
  }
}

TEST(InfoOptions, HelpNamesTheEditionItsOptionsAndWinsOverVersion) {
  const std::string lumo_help = answer({"-r", "--version", "--help"});
  EXPECT_EQ(lumo_help.rfind("usage: lumo [-debug] [-time] [-r] [-s] [-m] [-cFILE] [NAME]\n", 0), 0u)
      << lumo_help;
  for (const char* option : {"  -r ", "  -s ", "  -cFILE ", "  --help ", "  --version "})
    EXPECT_NE(lumo_help.find(option), std::string::npos) << option;
  const std::string zo_help = answer({"--help"}, "ZO");
  EXPECT_EQ(zo_help.rfind("usage: zo ", 0), 0u) << zo_help;
  EXPECT_NE(zo_help.find("F9 saves"), std::string::npos) << zo_help;
}

TEST(InfoOptions, OtherArgumentsAreLeftToTheReader) {
  // Only the exact spellings answer: anything else goes on to the command line as
  // before ("-help" stays an invalid option, "help" a configuration name).
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"-help"}, {"/help"}, {"help"}, {"--HELP"}, {"--versions"},
        {"-version"}, {"c9"}}) {
    EXPECT_EQ(answer(args), "") << (args.empty() ? "(none)" : args[0]);
  }
}

}  // namespace
