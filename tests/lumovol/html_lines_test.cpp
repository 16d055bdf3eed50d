// A document line for the web edition: its cells as the window shows them, its link
// marks and their extents, page file names.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "page_names.h"
#include "screen_line.h"

namespace {

// Cells as text, with the highlighted ones in braces: "a{ bc }d".
std::string picture(const std::vector<lumovol::ScreenCell>& cells) {
  std::string out;
  bool on = false;
  for (const auto& c : cells) {
    // A brace is written only where the highlight changes, so a run of highlighted cells gets one
    // pair. "a[bc]d" gives "a{ bc }d", with the blanks that replace the brackets inside the
    // braces.
    if (c.highlight != on) out += c.highlight ? '{' : '}';
    on = c.highlight;
    out += static_cast<char>(c.glyph);
  }
  // Closes a run that reaches the end of the line, as "[Title" does, giving "{ Title}".
  if (on) out += '}';
  return out;
}

TEST(HtmlScreenCells, ShowEachByteAsTheWindowDoes) {
  struct Case {
    const char* what;
    std::string line;
    bool bar_ends;
    std::string shown;
  } cases[] = {
      {"brackets are highlighted blanks", "a[bc]d", false, "a{ bc }d"},
      {"an open bracket highlights to the line end", "[Title", false, "{ Title}"},
      {"escape shows the next byte", "\\[x\\\\", false, "[x\\"},
      {"backspace writes over the cell before", "ab\bc", false, "ac"},
      {"backspace leaves a blank behind the cursor", "abc\b\bX", false, "aX "},
      {"RS and FAh are blanks", "\x1E" "a\xFA" "b", false, " a b"},
      {"CR ends the shown part", "shown\r123 4", false, "shown"},
      {"NUL ends the shown part", std::string("ab\0cd", 5), false, "ab"},
      {"the bar ends a bar index line", "entry  |file.txt", true, "entry  "},
      {"the bar is plain elsewhere", "a|b", false, "a|b"},
      {"a backslash at the end shows nothing", "ab\\", false, "ab"},
      {"glyphs pass as bytes", "\xC9\xCD\x1B\t", false, "\xC9\xCD\x1B\t"},
  };
  // The two backspace rows show that stepping back also blanks the cell. In "abc\b\bX" the cursor
  // moves from column 3 to column 1, c and b turn into blanks, and X lands on the first of them,
  // which leaves "aX " with three cells.
  for (const Case& c : cases) EXPECT_EQ(picture(lumovol::screen_cells(c.line, c.bar_ends)), c.shown) << c.what;
}

TEST(HtmlScreenCells, ClipAtTheEightiethColumn) {
  EXPECT_EQ(lumovol::screen_cells(std::string(100, 'x'), false).size(), 80u);
}

// Every mark of a line as the web edition holds it (no LF) gets the extent the
// reader's window paints for it: the mark, its description and up to two blanks each side.
TEST(HtmlLinkExtent, CoversTheMarkAndItsDescription) {
  const struct {
    const char* line;
    std::vector<std::pair<int, int>> extents;  // first and last column, one per mark
  } cases[] = {
      {"    <A> What LUMO is", {{2, 21}}},
      {"  <B> one  <C> two", {{0, 10}, {9, 19}}},
      {"<D>x", {{0, 6}}},
      {"Text <E>: a colon: and  more", {{4, 23}}},
      {"<F><G> close together", {{0, 2}, {3, 22}}},
      {"  <H>   after blanks   <I> last", {{0, 21}, {21, 32}}},
      {"   <J>", {{1, 8}}},
      {"a long one <K> reaching to the far end of the line, with more words after it, far", {{10, 79}}},
  };
  for (const auto& c : cases) {
    const std::string line = c.line;
    std::vector<std::pair<int, int>> extents;
    for (const auto& m : lumovol::link_marks(line)) {
      int first = -1, last = -1;
      lumovol::link_extent(line, m.name_column, &first, &last);
      extents.emplace_back(first, last);
    }
    EXPECT_EQ(extents, c.extents) << line;
  }
}

TEST(HtmlLinkMarks, NamesOfLettersAndDigitsClosedByTheBracket) {
  const auto marks = lumovol::link_marks("<A> <b2> <Esc> <toolongname> <x y> <> <C");
  std::vector<std::string> names;
  for (const auto& m : marks) names.push_back(m.name);
  // The other four candidates fail for different reasons: one name is too long, one has a blank in
  // it, one is empty and one is never closed.
  EXPECT_EQ(names, (std::vector<std::string>{"A", "b2", "Esc"}));
  // Columns count from 0 and point at the first letter of the name, not at the bracket: in "<A>
  // <b2>" the second bracket is at 4 and the b at 5.
  EXPECT_EQ(marks[1].name_column, 5);
}

// Names that could escape the output directory, clash on a case-blind file system or
// need escaping in a URL become one safe file name each, the same every time.
TEST(HtmlPageNames, SafeUniqueAndStable) {
  const std::string names[] = {"intro", "Intro", "../../etc/passwd", "a/b\\c", "with blank", "caf\x82",
                               "index", std::string(63, '\xDB'), "_5F", "_"};
  auto name_all = [&] {
    // The names already taken live in this object, so a fresh one for each run makes the runs
    // independent and lets the comparison below show that the result depends only on the input and
    // its order.
    lumovol::PageNames pages;
    std::vector<std::string> out;
    for (const auto& n : names) out.push_back(pages.take("1-", n));
    return out;
  };
  const auto taken = name_all();
  EXPECT_EQ(taken, name_all());
  std::set<std::string> folded;
  for (const auto& t : taken) {
    SCOPED_TRACE(t);
    // These characters can stand in a URL without percent escapes.
    EXPECT_EQ(t.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-._~"),
              std::string::npos);
    EXPECT_NE(t[0], '.');
    // The row of 63 bytes is the long case: at three characters for each escaped byte it comes to
    // 189, and "1-" and ".html" bring it to 196.
    EXPECT_LT(t.size(), 200u);
    std::string lower = t;
    // The cast matters because tolower is undefined for negative values other than EOF, which a
    // plain char may hold.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_TRUE(folded.insert(lower).second) << "clashes without regard to case";
    // index.html belongs to the entry document, so even a document named index must get another
    // name.
    EXPECT_NE(lower, "index.html");
  }
  EXPECT_EQ(taken[0], "1-intro.html");
  // Intro differs from intro only in case, so the one that comes later gets a number.
  EXPECT_EQ(taken[1], "1-Intro~2.html");
  EXPECT_EQ(taken[2], "1-.._2F.._2Fetc_2Fpasswd.html");
  // The underscore starts an escape, so it is escaped itself. That keeps "_", which becomes "_5F",
  // apart from a document really named "_5F", which becomes "_5F5F".
  EXPECT_EQ(taken[8], "1-_5F5F.html");
}

}  // namespace
