// What reaches the printer: page layout by line counting, margins, the byte filter of
// F5 against Shift-F5, brackets, ESC sequences and the closing notice line.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "cmds_fixture.h"
#include "screen/keys.h"

namespace {

using namespace lumo;
using Lines = std::vector<std::string>;

// For a volume document, the printout ends with a blank line and then this text. Both take up body
// lines, so they count in the page sums below.
const std::string notice = "Printed by LUMO, the hypertext reader.";

// Starts the reader on the current directory's library, prints with `key` into a
// printer file and returns the printout's lines.
Lines print_with(std::uint16_t key, const testing_support::TempDir& dir,
                 std::uint16_t open_key = 0) {
  const std::string printer = dir.path() + "/printer.out";
  // Set before the print key is run, because the printout goes to the file this variable names.
  setenv("LUMO_PRN", printer.c_str(), 1);
  testing_support::start_reader();
  // Zero prints the document the reader starts in. Any other key gets a run of its own first, and
  // the print key then applies to the document it opened.
  if (open_key) testing_support::run_keys({open_key});
  testing_support::run_keys({key});
  return cmds_test::crlf_lines(testing_support::read_file(printer));
}

// The count must not be negative: the cast would turn -1 into a huge size.
Lines blanks(int n, const std::string& blank = "") {
  return Lines(static_cast<std::size_t>(n), blank);
}

// The left operand is taken by value, so appending changes a copy and the named pages stay usable
// in further sums.
Lines operator+(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(PrintLayout, DefaultPageHas56BodyLinesAnd10AtTheBottom) {
  testing_support::TempDir dir;
  Lines text;
  for (int i = 1; i <= 60; ++i) text.push_back("line " + std::to_string(i));
  cmds_test::write_document(text);

  const Lines out = print_with(KEY_F5, dir);

  const Lines first_page = Lines(text.begin(), text.begin() + 56) + blanks(10);
  const Lines second_page =
      Lines(text.begin() + 56, text.end()) + Lines{"", notice} + blanks(50) + blanks(10);
  EXPECT_EQ(out, first_page + second_page);
}

// Six lines less margins of 2 and 1 leave 3 for the body. Five text lines and the blank before the
// notice fill two pages, so the notice opens a third, padded to full length.
TEST(PrintLayout, MarginsFromTheSettingsFile) {
  testing_support::TempDir dir;
  cmds_test::write_document({"a", "b", "c", "d", "e"});
  testing_support::write_file("print.prm",
                              "topmargin 2\nbottommargin 1\nlinesperpage 6\nleftmargin 3\n");

  const Lines out = print_with(KEY_F5, dir);

  // Each page: two blank lines, three body lines (the left margin even on empty ones),
  // one blank line.
  const Lines expected = Lines{"", "", "   a", "   b", "   c", ""} +
                         Lines{"", "", "   d", "   e", "   ", ""} +
                         Lines{"", "", "   " + notice, "   ", "   ", ""};
  EXPECT_EQ(out, expected);
}

// Here 4 - 3 - 1 leaves no body line, yet one is still printed, so each page comes out 5 lines
// long. Two text lines, the blank and the notice therefore take four pages.
TEST(PrintLayout, TopMarginFillingThePageLeavesOneLinePerPage) {
  testing_support::TempDir dir;
  cmds_test::write_document({"a", "b"});
  testing_support::write_file("print.prm", "topmargin 3\nlinesperpage 4\nbottommargin 1\n");

  const Lines out = print_with(KEY_F5, dir);

  const Lines expected = Lines{"", "", "", "a", ""} + Lines{"", "", "", "b", ""} +
                         Lines{"", "", "", "", ""} + Lines{"", "", "", notice, ""};
  EXPECT_EQ(out, expected);
}

// F1 opens notes.txt through the key definition. Its two lines and 54 blanks fill the 56-line
// body, with neither notice nor extra blank.
TEST(PrintLayout, PlainFileGetsNoNoticeLine) {
  testing_support::TempDir dir;
  cmds_test::write_document({"volume text"});
  testing_support::write_file("notes.txt", "one\ntwo\n");
  testing_support::write_config("doc", {{1, "test.vol"}}, {{315, "@notes.txt"}});

  const Lines out = print_with(KEY_F5, dir, KEY_F1);

  EXPECT_EQ(out, Lines({"one", "two"}) + blanks(54) + blanks(10));
}

struct BytesCase {
  const char* name;
  std::string line;
  std::string with_f5;
  std::string with_shift_f5;
};

// Escapes the raw control and high bytes, so a failure message stays readable.
void PrintTo(const BytesCase& c, std::ostream* os) {
  *os << c.name << ": " << ::testing::PrintToString(c.line);
}

class PrintBytes : public ::testing::TestWithParam<std::tuple<BytesCase, std::uint16_t>> {};

TEST_P(PrintBytes, FirstPrintedLine) {
  const auto& [c, key] = GetParam();
  testing_support::TempDir dir;
  cmds_test::write_document({c.line});

  const Lines out = print_with(key, dir);

  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out[0], key == KEY_F5 ? c.with_f5 : c.with_shift_f5);
}

// Only F5 replaces high bytes, tabs and an inner 0x1E with question marks; a leading 0x1E and 0xFA
// become blanks under both keys. In "x[abc]d" the dropped brackets return as two blanks after
// "abc", keeping "d" in column 6. A backslash does not protect a bracket.
INSTANTIATE_TEST_SUITE_P(
    Lines, PrintBytes,
    ::testing::Combine(
        ::testing::Values(BytesCase{"HighBytesAndTab", "A\x80\xFF\tB", "A???B", "A\x80\xFF\tB"},
                          BytesCase{"RecordSeparatorAndMiddleDot", "\x1Ex\xFAy", " x y", " x y"},
                          BytesCase{"RecordSeparatorInside",
                                    "a\x1E"
                                    "b",
                                    "a?b",
                                    "a\x1E"
                                    "b"},
                          BytesCase{"BracketsKeepTheScreenColumns", "x[abc]d", "xabc  d",
                                    "xabc  d"},
                          BytesCase{"EscapeAndThreeBytesDropped", "ab\x1B(s3Bcd", "abBcd", "abBcd"},
                          BytesCase{"BackslashIsPrinted", "a\\[b]", "a\\b  ", "a\\b  "}),
        ::testing::Values(KEY_F5, KEY_SHIFT_F5)),
    [](const ::testing::TestParamInfo<std::tuple<BytesCase, std::uint16_t>>& info) {
      // The key is part of the name because each case runs under both keys, and test names must be
      // unique.
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) == KEY_F5 ? "_F5" : "_ShiftF5");
    });

// ESC normally takes three more bytes with it, but here only "1" follows, so the skip must end
// with the line.
TEST(PrintLine, EscapeNearTheLineEndStopsAtTheEnd) {
  testing_support::TempDir dir;
  // The longer line before leaves its bytes in the line buffer behind the short one.
  cmds_test::write_document({"0123456789ABCDEF",
                             "ab\x1B"
                             "1",
                             "next"});

  const Lines out = print_with(KEY_SHIFT_F5, dir);

  ASSERT_GE(out.size(), 3u);
  EXPECT_EQ(out[1], "ab");
  EXPECT_EQ(out[2], "next");
}

// A carriage return inside the text ends the printed line, and "hidden" does not move to the next
// one. Of the 150 letters, the first 127 make up the second printed line.
TEST(PrintLine, LineOwnEndAndWhatFollowsItAreNotPrinted) {
  testing_support::TempDir dir;
  cmds_test::write_document({"shown\rhidden", std::string(150, 'w')});

  const Lines out = print_with(KEY_F5, dir);

  ASSERT_GE(out.size(), 2u);
  EXPECT_EQ(out[0], "shown");
  EXPECT_EQ(out[1], std::string(127, 'w'));
}

}  // namespace
