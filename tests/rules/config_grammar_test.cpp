// The configuration's grammar on lines handed in: the model it reads and where it
// stops, with the line of the stop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/config_grammar.h"

namespace {

// The lines of `text` that are not empty, numbered from 1; the end is reported at the
// last line.
rules::config_model read(const std::vector<std::string>& lines) {
  std::size_t next = 0;
  return rules::read_configuration([&](rules::config_line* line) {
    while (next < lines.size() && lines[next].empty()) ++next;
    if (next == lines.size()) {
      line->number = static_cast<int>(lines.size());
      return false;
    }
    line->number = static_cast<int>(next) + 1;
    line->text = lines[next++];
    return true;
  });
}

// The line the entry opens at comes on a line of its own right after the entry; words
// after the entry's name are ignored, a number among them too.
TEST(ConfigGrammar, AStartLineAfterTheEntryIsTheLineItOpensAt) {
  const struct {
    std::vector<std::string> lines;
    const char* entry;
    std::uint32_t landing;
  } cases[] = {
      {{"entry start", "startline 30"}, "start", 30},
      {{"entry \"ls invocation\"", "  STARTLINE  7"}, "ls invocation", 7},
      {{"entry start 30"}, "start", 0},
      {{"entry start"}, "start", 0},
      {{"entry start", "startline thirty"}, "start", 0},
      {{"entry start", "startline 3 0"}, "start", 0},
      {{"entry start", "startline 4294967296"}, "start", 0},
      {{"entry start", "startline 9", "keydefs", "315 help", "endkeydefs"}, "start", 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines.front() + (c.lines.size() > 1 ? " / " + c.lines[1] : ""));
    std::vector<std::string> config = {"Config"};
    config.insert(config.end(), c.lines.begin(), c.lines.end());
    config.push_back("endconfig");
    const auto m = read(config);
    ASSERT_FALSE(m.problem);
    EXPECT_EQ(m.entry, c.entry);
    EXPECT_EQ(m.entry_landing, c.landing);
  }
  // Anywhere else it is a line the grammar cannot take.
  const auto after_keys = read({"Config", "entry start", "keydefs", "endkeydefs", "startline 3", "endconfig"});
  ASSERT_TRUE(after_keys.problem);
  EXPECT_EQ(after_keys.problem->line, 5);
  EXPECT_EQ(after_keys.problem->keyword, "domain");
}

TEST(ConfigGrammar, ReadsEntryKeysDomainsAndVolumes) {
  const auto m = read({"Config: Garden", "entry start", "keydefs", "315 help", "F2 @x", "endkeydefs", "",
                       "domain plants", "ENTRY \"the trees\"", "volumes", "  7 trees.vol", "endvolumes", "volumes",
                       "65543 wrap.vol", "endvolumes", "enddomains!", "endconfig"});
  ASSERT_FALSE(m.problem);
  EXPECT_EQ(m.after_config, ": Garden");
  EXPECT_EQ(m.entry, "start");
  EXPECT_EQ(m.entry_line, 2);
  EXPECT_EQ(m.entry_landing, 0u);
  EXPECT_EQ(m.keydefs_line, 3);
  ASSERT_EQ(m.keys.size(), 2u);
  EXPECT_EQ(m.keys[0].key, 315);
  EXPECT_EQ(m.keys[0].doc, "help");
  EXPECT_TRUE(m.keys[0].begins_with_number);
  // A key written by its name reads as key 0, its name taken for the number's place.
  EXPECT_EQ(m.keys[1].key, 0);
  EXPECT_EQ(m.keys[1].doc, "F2");
  EXPECT_FALSE(m.keys[1].begins_with_number);
  EXPECT_EQ(m.keys[1].whole_line, "F2 @x");
  ASSERT_EQ(m.domains.size(), 1u);
  const rules::config_domain& d = m.domains[0];
  EXPECT_EQ(d.name, "plants");
  EXPECT_EQ(d.line, 8);
  EXPECT_EQ(d.entry, "the trees");
  EXPECT_EQ(d.keydefs_line, 0);
  ASSERT_EQ(d.volumes.size(), 2u);
  EXPECT_EQ(d.volumes[0].number, 7);
  EXPECT_EQ(d.volumes[0].file, "trees.vol");
  EXPECT_EQ(d.volumes[0].block_line, 10);
  // Numbers wrap at 16 bits; keywords are prefixes, so "enddomains!" ends the domain.
  EXPECT_EQ(d.volumes[1].number, 7);
  EXPECT_EQ(d.volumes[1].block_line, 13);
}

TEST(ConfigGrammar, StopsAtTheFirstLineItCannotTake) {
  const auto m = read({"Config", "entry start", "domain d", "entry e", "keydefs", "1 x", "endkeydefs",
                       "  volume", "1 a.vol"});
  ASSERT_TRUE(m.problem);
  EXPECT_EQ(m.problem->kind, rules::config_problem::EXPECTED_KEYWORD);
  EXPECT_EQ(m.problem->line, 8);
  EXPECT_EQ(m.problem->keyword, "volumes");
  EXPECT_EQ(m.problem->found, "  volume");
  // What was read before the stop is kept, the domain stopped in too.
  ASSERT_EQ(m.domains.size(), 1u);
  EXPECT_EQ(m.domains[0].keys.size(), 1u);
}

TEST(ConfigGrammar, TheEndOfTheFileWhereALineIsNeededNamesTheOpenBlock) {
  const struct {
    const char* what;
    std::vector<std::string> lines;
    std::string wanted, open_block;
    int opened_at, line;
  } cases[] = {
      {"an empty file", {}, "Config", "", 0, 0},
      {"an open keydefs block", {"Config", "entry s", "keydefs", "1 a", "endkeydef"}, "endkeydefs", "keydefs block", 3, 5},
      {"an open volumes block", {"Config", "entry s", "domain d", "entry s", "volumes", "1 a"}, "endvolumes",
       "volumes block", 5, 6},
      {"no endconfig", {"Config", "entry s", "", ""}, "keydefs' or 'domain' or 'endconfig", "", 0, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto m = read(c.lines);
    ASSERT_TRUE(m.problem);
    EXPECT_EQ(m.problem->kind, rules::config_problem::ENDS_EARLY);
    EXPECT_EQ(m.problem->wanted, c.wanted);
    EXPECT_EQ(m.problem->open_block, c.open_block);
    EXPECT_EQ(m.problem->opened_at, c.opened_at);
    EXPECT_EQ(m.problem->line, c.line);
  }
}

TEST(ConfigScanner, KeywordsNumbersAndTokens) {
  EXPECT_STREQ(rules::after_keyword("  EndConfiguration", "endconfig"), "uration");
  EXPECT_EQ(rules::after_keyword("\tentry", "entry"), nullptr);
  const char* p = " 318 \"a b\" c";
  EXPECT_EQ(rules::read_number(&p), 318);
  EXPECT_EQ(rules::read_token(&p), "a b");
  EXPECT_EQ(rules::read_token(&p), "c");
  EXPECT_EQ(rules::read_token(&p), "");
  EXPECT_EQ(rules::trimmed_length("word \t  \r\n", 10), 6u);
}

}  // namespace
