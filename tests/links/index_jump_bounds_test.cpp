// Index jumps over lines too short to have an index letter: such a line has none, and
// the letter is never read from the line after it.
#include <gtest/gtest.h>

#include <string>

#include "authoring/volume_writer.h"
#include "support/library_fixture.h"
#include "support/reader_fixture.h"
#include "support/temp_dir.h"

namespace {

using testing_support::run_keys;
using testing_support::TempDir;

struct ShortLineCase {
  const char* name;
  const char* line;    // the line between Cherry and the Z line
  const char* jumped;  // the line the jump to K lands on, shown on row 2
};

void PrintTo(const ShortLineCase& c, std::ostream* os) { *os << c.name; }

class IndexJumpOverShortLines : public ::testing::TestWithParam<ShortLineCase> {};

// The line after the short one is all Z: a letter read past the short line's end would
// be a Z, and the jump to K would stop at the short line.
TEST_P(IndexJumpOverShortLines, LandOnTheFirstLineWithALetterFromKOn) {
  const ShortLineCase& c = GetParam();
  TempDir dir;
  authoring::Library library;
  auto& vol = library.volume("main.vol", 7);
  vol.add("index", 'I')
      .line("Fruit index")
      .reference("   Apple", "t")
      .reference("   Banana", "t")
      .reference("   Cherry", "t")
      .line(c.line)
      .line("ZZZZZZZZZZ")
      .reference("   Zucchini", "t");
  vol.add("t", 'P').line("t");
  auto& backend = testing_support::start_library(library, "index", {{7, "main.vol"}});

  run_keys({'k'});

  // The page starts two lines above the line jumped to.
  EXPECT_EQ(backend.row_trimmed(2), c.jumped);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, IndexJumpOverShortLines,
    ::testing::Values(ShortLineCase{"Empty", "", "ZZZZZZZZZZ"},
                      ShortLineCase{"OneCharacter", "a", "ZZZZZZZZZZ"},
                      ShortLineCase{"ThreeCharacters", "abc", "ZZZZZZZZZZ"},
                      ShortLineCase{"FourCharacters", "abcd", "ZZZZZZZZZZ"},
                      ShortLineCase{"FiveCharactersHaveTheirLetter", "abcdM", "abcdM"}),
    [](const ::testing::TestParamInfo<ShortLineCase>& info) { return std::string(info.param.name); });

}  // namespace
