// Bar index files read by lumovol as the reader reads them: the file each bar line
// names (checked against the reader's own choice-line test and target), and check's
// verdict on a bar line against what Enter on it opens.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "authoring/volume_writer.h"
#include "bar_index.h"
#include "config_check.h"
#include "diagnostics.h"
#include "document_text.h"
#include "links/choice_targets.h"
#include "links/document_loader.h"
#include "links/text_conventions.h"
#include "screen/keys.h"
#include "store/docid.h"
#include "store/text_buffers.h"
#include "support/library_fixture.h"
#include "support/reader_fixture.h"
#include "support/temp_dir.h"

namespace {

using testing_support::message_text;
using testing_support::run_keys;
using testing_support::TempDir;
using testing_support::write_file;

const std::string kName62 = std::string(58, 'n') + ".txt";
const std::string kName63 = "x" + kName62;

// The reader started on a one-page library, ready to load plain files.
pc::ScriptedBackend& start_small_reader(const testing_support::KeyDefinitions& keys = {}) {
  authoring::Library library;
  library.volume("main.vol", 7).add("start", 'P').line("Start page");
  return testing_support::start_library(library, "start", {{7, "main.vol"}}, keys);
}

// What the reader makes of each line of the current document: "" for a line that is no
// choice line, else "<name>" with the name bar_target_name gives.
std::vector<std::string> reader_targets() {
  std::vector<std::string> out;
  for (lumo::textpos p = lumo::next_line(0); p; p = lumo::next_line(p)) {
    if (!lumo::is_choice_line(p)) {
      out.push_back("");
      continue;
    }
    char name[63];
    EXPECT_EQ(lumo::bar_target_name(p, name), 1);
    out.push_back("<" + std::string(name) + ">");
  }
  return out;
}

std::vector<std::string> lumovol_targets(const std::string& bytes) {
  const std::vector<std::string> lines = lumovol::text_lines(lumovol::plain_file_text(bytes));
  std::vector<std::string> out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto name = lumovol::bar_target(lines, i);
    out.push_back(name ? "<" + *name + ">" : "");
  }
  return out;
}

// The bar line rule, as the reader applies it to its buffers and lumovol to a file's
// lines: "<name>" for each bar line, "" for any other line.
TEST(BarTarget, NamesTheFileAfterTheBar) {
  TempDir dir;
  start_small_reader();
  using Targets = std::vector<std::string>;
  const struct {
    const char* what;
    std::string file;
    Targets targets;
  } cases[] = {
      {"name right after the bar", "|\nOne|one.txt\n", {"<one.txt>"}},
      {"blanks, tabs, CR, VT and FF before the name", "|\nOne| \t\r\v\f one.txt\n", {"<one.txt>"}},
      {"the name ends at a blank", "|\nOne|one.txt and more\n", {"<one.txt>"}},
      {"the name ends at a CR", "|\nOne|one.txt\rtail\n", {"<one.txt>"}},
      {"a tab does not end the name", "|\nOne|one\t.txt\n", {"<one\t.txt>"}},
      {"a NUL ends the name", std::string("|\nOne|one.txt\0tail\n", 19), {"<one.txt>"}},
      {"bar at the end of the line, the name on the next", "|\nOne|\n   one.txt\nTwo|two.txt\n",
       {"<one.txt>", "", "<two.txt>"}},
      {"over blank lines to the name", "|\nOne|  \r\n\n\t\n one.txt\n", {"<one.txt>", "", "", ""}},
      {"the next line is a bar line of its own", "|\nOne|\n|two.txt\n", {"<|two.txt>", "<two.txt>"}},
      {"names of 62 and 63 characters", "|\nA|" + kName62 + "\nB|" + kName63 + "\n",
       {"<" + kName62 + ">", "<" + kName63.substr(0, 62) + ">"}},
      {"no name before the text's end", "|\nOne|one.txt\nNone|  \t\n", {"<one.txt>", "<>"}},
      {"no name before the end mark", "|\nNone|\n.Q\none.txt\n", {"<>"}},
      {"a last line without a line feed", "|\nOne|one.txt", {"<one.txt>"}},
      {"trailing Ctrl-Z is no part of the name", "|\nOne|one.txt\x1a\x1a", {"<one.txt>"}},
      {"a bar after the shown part ends", "|\nRef\r|one.txt\nNul" + std::string(1, '\0') + "|x\n", {"", ""}},
      {"only the first bar counts", "|\nA|b|c\n", {"<b|c>"}},
      {"the mark line alone", "|Files\n", {}},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = "bar" + std::to_string(++n) + ".txt";
    write_file(name, c.file);
    EXPECT_EQ(lumovol_targets(c.file), c.targets);
    ASSERT_EQ(lumo::load_doc(lumo::make_file_docid(name.c_str()).data()), 1);
    ASSERT_EQ(lumo::kind_is_bar_index(), 1);
    EXPECT_EQ(reader_targets(), c.targets);
  }
}

// Check's verdict on a bar index file whose first text line is the bar line, and what
// the reader does on Enter there: opens the file (its first row) or says why not.
struct VerdictCase {
  const char* name;
  std::string lines;         // after the mark line
  std::string check_says;    // "" when check finds nothing
  std::string reader_shows;  // row 0 after Enter, when a file opens
  std::string message;       // the start of the message, when none does
};

void PrintTo(const VerdictCase& c, std::ostream* os) { *os << c.name; }

class BarLineVerdict : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(BarLineVerdict, CheckFindsAProblemExactlyWhereTheReaderOpensNothing) {
  const VerdictCase& c = GetParam();
  TempDir dir;
  write_file("one.txt", "File one\n");
  write_file(kName63, "The 63\n");  // never reached: the reader takes 62 characters
  if (std::string(c.name) == "Name62") write_file(kName62, "The 62\n");
  write_file("menu.txt", "|Files\n" + c.lines);

  lumovol::Diagnostics diag;
  lumovol::check_bar_index("menu.txt", ".", diag);
  const std::vector<std::string> expected_problems =
      c.check_says.empty() ? std::vector<std::string>{} : std::vector<std::string>{"menu.txt:2: " + c.check_says};
  EXPECT_EQ(diag.lines(), expected_problems);

  auto& backend = start_small_reader({{lumo::KEY_F1, "@menu.txt"}});
  run_keys({lumo::KEY_F1, lumo::KEY_ENTER});
  if (c.check_says.empty()) {
    EXPECT_EQ(backend.row_trimmed(0), c.reader_shows);
    EXPECT_EQ(message_text(backend), "");
  } else {
    EXPECT_NE(backend.row_trimmed(0).rfind("The ", 0), 0u) << "a file opened";
    EXPECT_THAT(message_text(backend), ::testing::StartsWith(c.message));
  }
}

const VerdictCase kVerdictCases[] = {
    {"RightAfterTheBar", "One|one.txt\n", "", "File one", ""},
    {"BlanksAndTabsBefore", "One| \t  one.txt\n", "", "File one", ""},
    {"NameOnTheNextLine", "One|\n    one.txt\n", "", "File one", ""},
    {"NameAfterBlankLines", "One|  \r\n\n\t\n one.txt\n", "", "File one", ""},
    {"NameEndsAtCr", "One|one.txt\rtail\n", "", "File one", ""},
    {"Name62", "Long|" + kName62 + "\n", "", "The 62", ""},
    {"Name63", "Long|" + kName63 + "\n",
     "bar line names the file '" + kName63.substr(0, 62) + "', which is not there", "",
     "Document not found: " + kName63.substr(0, 40)},
    {"NoName", "None|   \n", "bar line names no file", "", "Document not found."},
    {"NoNameBeforeTheEndMark", "None|\n.Q\none.txt\n", "bar line names no file", "", "Document not found."},
    {"MissingFile", "Gone|gone.txt\n", "bar line names the file 'gone.txt', which is not there", "",
     "Document not found: gone.txt"},
};
INSTANTIATE_TEST_SUITE_P(Lines, BarLineVerdict, ::testing::ValuesIn(kVerdictCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
