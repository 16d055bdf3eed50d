// Link names, link extents and the prefix test, on lines held exactly as the text
// buffers hold them (ending in an LF), so that a read past the LF is caught.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "window/text_conventions.h"

namespace {

// A heap copy of the line and its LF with nothing after it.
std::unique_ptr<std::uint8_t[]> exact_line(const std::string& text) {
  auto bytes = std::make_unique<std::uint8_t[]>(text.size() + 1);
  for (std::size_t i = 0; i < text.size(); ++i) bytes[i] = static_cast<std::uint8_t>(text[i]);
  bytes[text.size()] = '\n';
  return bytes;
}

struct ExtentCase {
  const char* line;
  int name_col;
  int first;
  int last;
};

// Keeps the test names stable and readable (the default prints the bytes, pointer included).
void PrintTo(const ExtentCase& k, std::ostream* os) {
  for (const char* c = k.line; *c != '\0'; ++c) *os << (std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_');
  *os << "_at" << k.name_col;
}

class LinkExtent : public ::testing::TestWithParam<ExtentCase> {};

TEST_P(LinkExtent, CoversTheMarkAndItsDescription) {
  const ExtentCase& k = GetParam();
  auto line = exact_line(k.line);
  int first = -2;
  int last = -2;
  lumo::link_extent(line.get(), k.name_col, &first, &last);
  EXPECT_EQ(first, k.first) << k.line;
  EXPECT_EQ(last, k.last) << k.line;
}

INSTANTIATE_TEST_SUITE_P(
    ExtentTable, LinkExtent,
    ::testing::Values(
        ExtentCase{"  <A> First topic  next", 3, 0, 18},
        ExtentCase{"<A> First topic", 1, 0, 16},
        ExtentCase{"<A>", 1, 0, 5},
        ExtentCase{"<A><B> two marks", 1, 0, 2},
        ExtentCase{"<A> <B> two marks", 1, 0, 3},
        ExtentCase{"<C> Note:  see below  end", 1, 0, 21},
        ExtentCase{"<D> Intro <E> Next", 1, 0, 9},
        ExtentCase{"<D> Intro <E> Next", 11, 9, 19},
        ExtentCase{"<F> X  more", 1, 0, 12},
        // Only two blanks of left margin are taken.
        ExtentCase{"    <A> x", 5, 2, 11},
        // A mark with no ">" ends at the line's control byte.
        ExtentCase{"<AB", 1, 0, 5},
        // The description ends at CR as at the line end.
        ExtentCase{"<A> Go\rhidden", 1, 0, 7},
        // A one-byte description right at the line end.
        ExtentCase{"<A> x", 1, 0, 7}));

TEST(LinkExtentEdges, LastColumnIsCappedAtTheScreenEdge) {
  const std::string line = std::string(70, ' ') + "<A> a long description";
  auto bytes = exact_line(line);
  int first = 0;
  int last = 0;
  lumo::link_extent(bytes.get(), 71, &first, &last);
  EXPECT_EQ(first, 68);
  EXPECT_EQ(last, 79);
}

TEST(LinkExtentEdges, MarkBeyondTheScreenEdgeKeepsOneCellAtColumn79) {
  const std::string line = std::string(84, 'x') + "<A> text";
  auto bytes = exact_line(line);
  int first = 0;
  int last = 0;
  lumo::link_extent(bytes.get(), 85, &first, &last);
  EXPECT_EQ(first, 79);
  EXPECT_EQ(last, 79);
}

TEST(LinkExtentEdges, MarkAtTheLineEndGivesNoReversedRange) {
  // A "<" alone: the "another mark follows" rule would end the extent before it began.
  auto bytes = exact_line("<");
  int first = -2;
  int last = -2;
  lumo::link_extent(bytes.get(), 1, &first, &last);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 0);
}

TEST(LinkExtentEdges, ANegativeColumnStaysInsideTheLine) {
  auto bytes = exact_line("<A> x");
  int first = -2;
  int last = -2;
  lumo::link_extent(bytes.get(), -3, &first, &last);
  // The scan starts at the line's first byte instead: the extent is that of the mark
  // at the line start, from its "<" to two cells past the one-byte description.
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 7);
}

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
