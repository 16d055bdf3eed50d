// Link names, link extents and the prefix test, on lines held exactly as the text
// buffers hold them (ending in an LF), so that a read past the LF is caught.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "links/text_conventions.h"
#include "support/exact_line.h"

namespace {

using testing_support::exact_line;

struct ExtentCase {
  const char* name;
  std::string line;
  int name_col;
  int first;
  int last;
};

void PrintTo(const ExtentCase& k, std::ostream* os) {
  *os << k.name << ": " << ::testing::PrintToString(k.line) << " at column " << k.name_col;
}

class LinkExtent : public ::testing::TestWithParam<ExtentCase> {};

TEST_P(LinkExtent, CoversTheMarkAndItsDescription) {
  const ExtentCase& k = GetParam();
  auto line = exact_line(k.line);
  int first = -2;
  int last = -2;
  lumo::link_extent(line.get(), k.name_col, &first, &last);
  EXPECT_EQ(first, k.first);
  EXPECT_EQ(last, k.last);
}

INSTANTIATE_TEST_SUITE_P(
    ExtentTable, LinkExtent,
    ::testing::Values(
        ExtentCase{"IndentedMark", "  <A> First topic  next", 3, 0, 18},
        ExtentCase{"MarkAndTopic", "<A> First topic", 1, 0, 16},
        ExtentCase{"MarkAlone", "<A>", 1, 0, 5},
        ExtentCase{"MarkRightBeforeAnother", "<A><B> two marks", 1, 0, 2},
        ExtentCase{"MarkBeforeAnother", "<A> <B> two marks", 1, 0, 3},
        ExtentCase{"DescriptionWithDoubleBlanks", "<C> Note:  see below  end", 1, 0, 21},
        ExtentCase{"FirstOfTwoMarks", "<D> Intro <E> Next", 1, 0, 9},
        ExtentCase{"SecondOfTwoMarks", "<D> Intro <E> Next", 11, 9, 19},
        ExtentCase{"OneLetterDescription", "<F> X  more", 1, 0, 12},
        // Only two blanks of left margin are taken.
        ExtentCase{"TwoBlanksOfMarginAtMost", "    <A> x", 5, 2, 11},
        // A mark with no ">" ends at the line's control byte.
        ExtentCase{"UnclosedMark", "<AB", 1, 0, 5},
        // The description ends at CR as at the line end.
        ExtentCase{"DescriptionEndsAtCr", "<A> Go\rhidden", 1, 0, 7},
        // A one-byte description right at the line end.
        ExtentCase{"OneByteDescriptionAtTheEnd", "<A> x", 1, 0, 7},
        // The last column is capped at the screen edge.
        ExtentCase{"CappedAtTheScreenEdge", std::string(70, ' ') + "<A> a long description", 71,
                   68, 79},
        // A mark beyond the screen edge keeps one cell, at column 79.
        ExtentCase{"MarkBeyondTheScreenEdge", std::string(84, 'x') + "<A> text", 85, 79, 79},
        // A "<" alone: the "another mark follows" rule would end the extent before it
        // began; the range is never reversed.
        ExtentCase{"LoneOpeningAtTheLineEnd", "<", 1, 0, 0},
        // A negative column starts the scan at the line's first byte instead: the extent
        // is that of the mark at the line start, from its "<" to two cells past the
        // one-byte description.
        ExtentCase{"NegativeColumnStaysInsideTheLine", "<A> x", -3, 0, 7}),
    [](const ::testing::TestParamInfo<ExtentCase>& info) { return std::string(info.param.name); });

struct NameCase {
  const char* source;
  const char* name;
};

TEST(CopyLinkName, TakesUpToSixLettersAndDigits) {
  const NameCase cases[] = {
      {"A>", "A"},         {"b2> text", "b2"}, {"Abc123XYZ>", "Abc123"},
      {">", ""},           {"9z", "9z"},       {"A-B>", "A"},
      {"\xC4\x41>", ""},  // a byte above 0x7F is no letter
  };
  for (const auto& k : cases) {
    char out[7] = {'#', '#', '#', '#', '#', '#', '#'};
    lumo::copy_link_name(out, reinterpret_cast<const std::uint8_t*>(k.source));
    EXPECT_STREQ(out, k.name) << k.source;
  }
}

TEST(HasPrefixCi, ComparesWithoutRegardToCase) {
  EXPECT_EQ(lumo::has_prefix_ci("Hello world", "hELLo"), 1);
  EXPECT_EQ(lumo::has_prefix_ci("anything", ""), 1);
  EXPECT_EQ(lumo::has_prefix_ci("", ""), 1);
  EXPECT_EQ(lumo::has_prefix_ci("ab", "abc"), 0);
  EXPECT_EQ(lumo::has_prefix_ci("abd", "abc"), 0);
  // Only ASCII capitals fold: '[' (0x5B) and '{' (0x7B) differ by 0x20 but are not letters.
  EXPECT_EQ(lumo::has_prefix_ci("[", "{"), 0);
  EXPECT_EQ(lumo::has_prefix_ci("\xC4", "\xE4"), 0);
}

}  // namespace
