// The README's first example, as a new author copies it: the source and its configuration
// build and check with no warning, and the reader leaves by the menu's Q either way.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "lumovol_run.h"
#include "platform/scripted/scripted_backend.h"
#include "support/reader_fixture.h"
#include "support/state_reset.h"
#include "support/temp_dir.h"

using testing_support::TempDir;
using testing_support::write_file;

namespace {

std::string readme() {
  std::ifstream in(LUMO_README_FILE);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The indented block whose first line is `first_line`, without its indent.
std::string example_starting(const std::string& text, const std::string& first_line) {
  std::istringstream in(text);
  std::string line, block;
  bool inside = false;
  while (std::getline(in, line)) {
    if (!inside && line == "    " + first_line) inside = true;
    if (!inside) continue;
    if (line.rfind("    ", 0) != 0) break;
    block += line.substr(4) + "\n";
  }
  return block;
}

TEST(ReadmeExample, TheFirstLibraryBuildsAndChecksCleanAndItsQLeaves) {
  const std::string text = readme();
  const std::string source = example_starting(text, "@volume mybook.vol 1000");
  const std::string config = example_starting(text, "Config");
  ASSERT_NE(source.find("@doc start menu"), std::string::npos) << "README has no first example";
  ASSERT_NE(config.find("1000 mybook.vol"), std::string::npos) << "README has no configuration for it";
  TempDir dir;
  write_file("mybook.lsrc", source);
  write_file("mybook.cfg", config);

  const LumovolResult built = run_tool({"build", "-c", "mybook.cfg", "mybook.lsrc"});
  EXPECT_EQ(built.status, 0);
  EXPECT_EQ(built.err, "");
  const LumovolResult checked = run_tool({"check", "-c", "mybook"});
  EXPECT_EQ(checked.status, 0);
  EXPECT_EQ(checked.err, "");

  for (const std::uint16_t q : {std::uint16_t{'Q'}, std::uint16_t{'q'}}) {
    testing_support::reset_program_state();  // the reader starts afresh for each way
    testing_support::start_reader({"mybook"});
    EXPECT_EQ(testing_support::exit_status_of([&] { testing_support::run_keys({q, 'Y'}); }), 0)
        << static_cast<char>(q);
  }
}

}  // namespace
