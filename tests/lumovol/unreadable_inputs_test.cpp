// A directory where lumovol expects a file (a volume, a source, a configuration, a
// volume a link points into) is reported as unreadable, a volume named on the command
// line as a directory: never an abort, never success.
#include <gtest/gtest.h>

#include <filesystem>

#include "lumovol_run.h"
#include "support/temp_dir.h"

using testing_support::TempDir;
using testing_support::write_file;

namespace {

struct DirectoryCase {
  const char* what;
  lumovol::Args args;
  const char* expected;  // in the error output
};

TEST(LumovolUnreadableInputs, ADirectoryIsAFileThatCannotBeRead) {
  TempDir dir;
  std::filesystem::create_directory("folder");
  std::filesystem::create_directory("other.vol");
  write_file("src.lsrc", "@volume v.vol 1\n@doc a\n@link A (other.vol)b\n<A> over there\n");
  write_file("lumo.cfg", "Config\nentry a\nvolumes\n1 v.vol\n2 other.vol\nendvolumes\nendconfig\n");
  const DirectoryCase cases[] = {
      {"check", {"check", "folder"}, "folder: is a directory, not a volume file (name a .vol file)"},
      {"list", {"list", "folder"}, "folder: is a directory, not a volume file (name a .vol file)"},
      {"cat", {"cat", "folder", "a"}, "folder: is a directory, not a volume file (name a .vol file)"},
      {"build source", {"build", "-o", "out.vol", "folder"}, "folder: cannot read the source file"},
      {"build configuration", {"build", "-c", "folder", "src.lsrc"}, "folder: cannot read the configuration file"},
      // An unreadable volume holds no documents, as a missing one.
      {"link into a directory", {"build", "-c", "lumo.cfg", "src.lsrc"}, "src.lsrc:3: unknown target '(other.vol)b'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const LumovolResult r = run_tool(c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
  }
}

}  // namespace
