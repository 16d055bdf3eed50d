// The reader and lumovol check name the same line of a configuration at fault, also
// after lines that hold a NUL byte.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "lumovol_run.h"
#include "platform/backend.h"
#include "support/fatal_expectation.h"
#include "support/reader_fixture.h"
#include "support/state_reset.h"
#include "support/temp_dir.h"

using testing_support::TempDir;
using testing_support::write_file;

namespace {

// The first "lumo.cfg:N" in a text, or "" when there is none.
std::string first_place(const std::string& text) {
  std::smatch m;
  return std::regex_search(text, m, std::regex("lumo\\.cfg:[0-9]+")) ? m.str() : "";
}

TEST(ConfigLineNumbers, TheReaderAndCheckNameTheSameLineAfterANul) {
  const std::string nul(1, '\0');
  const struct {
    const char* what;
    std::string config;
    const char* place;
  } cases[] = {
      {"NUL in the entry line", "Config\nentry start" + nul + "junk\ndomian d\n", "lumo.cfg:3"},
      {"NUL in two lines", "Config\n" + nul + "\nentry start" + nul + "\n\nbogus here\n", "lumo.cfg:5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::reset_program_state();  // the last case's reader ended at its prompt
    TempDir dir;
    write_file("lumo.cfg", c.config);
    const LumovolResult checked = run_tool({"check"});
    EXPECT_EQ(first_place(checked.err), c.place) << checked.err;
    EXPECT_TRUE(testing_support::stops_at_fatal_prompt([] { testing_support::start_reader(); },
                                                       ::testing::HasSubstr("syntax error")));
    EXPECT_EQ(first_place(pc::host_error_output()), c.place) << pc::host_error_output();
  }
}

}  // namespace
