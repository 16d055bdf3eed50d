// Finding the end-of-text mark in a stretch of bytes: the mark is ".Q" or "/q" (either
// letter case) at the start of a line after the first one. Texts dense with the mark's
// bytes are checked against a plain reading, from every start and to many ends, so that
// no alignment of a mark in the scan is missed or found twice.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>

#include "store/stretch_scan.h"

namespace {

// The first line start at or after from + 1 (its line feed at or after `from`) that
// holds a mark whose letter lies before `end`; -1 when there is none.
long plain_mark(const std::string& text, std::size_t from, std::size_t end) {
  for (std::size_t i = from + 1; i + 1 < end; ++i) {
    const bool line_start = text[i - 1] == '\n';
    const bool mark_byte = text[i] == '.' || text[i] == '/';
    const bool letter = text[i + 1] == 'Q' || text[i + 1] == 'q';
    if (line_start && mark_byte && letter) return static_cast<long>(i);
  }
  return -1;
}

long found_mark(const std::string& text, std::size_t from, std::size_t end) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const std::uint8_t* mark = lumo::find_end_mark(bytes + from, bytes + end);
  return mark ? static_cast<long>(mark - bytes) : -1;
}

std::string dense_text(unsigned seed, std::size_t length) {
  // The mark's bytes, a letter, and bytes one bit away from the letter's two cases.
  static const std::string kBytes = "qQ./\na\xD1\xF1\x11";
  std::mt19937 rng(seed);
  std::string text;
  for (std::size_t i = 0; i < length; ++i) text += kBytes[rng() % kBytes.size()];
  return text;
}

TEST(EndMark, DenseTextsFromEveryStartToManyEnds) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    const std::string text = dense_text(seed, 180);
    for (std::size_t from = 0; from < 40; ++from)
      for (std::size_t end = from; end <= text.size(); end += 7)
        ASSERT_EQ(found_mark(text, from, end), plain_mark(text, from, end))
            << "seed " << seed << " from " << from << " end " << end;
  }
}

struct MarkCase {
  const char* name;
  std::string text;
  long mark;  // where find_end_mark over the whole text finds it, -1 for none
};

void PrintTo(const MarkCase& c, std::ostream* out) { *out << c.name; }

class EndMarkCases : public ::testing::TestWithParam<MarkCase> {};

TEST_P(EndMarkCases, FoundWhereTheLineStarts) {
  const MarkCase& c = GetParam();
  EXPECT_EQ(found_mark(c.text, 0, c.text.size()), c.mark);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EndMarkCases,
    ::testing::Values(
        MarkCase{"DotUpperQ", "text\n.Q\nmore", 5},
        MarkCase{"SlashLowerQ", "text\n/q", 5},
        MarkCase{"NotOnTheFirstLine", ".Q first\nnext", -1},
        MarkCase{"NotInsideALine", "a .Q b\n x.q\n", -1},
        MarkCase{"LetterCutOffByTheEnd", "text\n.", -1},
        MarkCase{"OtherLettersAreNot", "x\n.R\n/p\n.", -1},
        MarkCase{"ManyLettersBeforeIt", std::string(100, 'q') + "\n" + std::string(37, 'Q') + "\n.q", 139},
        MarkCase{"FarIntoALongText", std::string(5000, 'x') + "\n/Q", 5001}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
