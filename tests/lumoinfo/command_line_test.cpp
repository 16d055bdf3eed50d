// lumoinfo's command line: the manual and node words, info's "(manual)node" form of the
// first word, and options.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_line.h"
#include "node_index.h"
#include "node_matching.h"

namespace {

lumoinfo::CommandLine parsed(std::vector<std::string> words) {
  // The program's name goes in before any pointer is taken, because inserting may move the strings
  // that argv points into.
  words.insert(words.begin(), "lumoinfo");
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  // The array has no closing null pointer, so the parser has to stop by the count. The pointers
  // are valid only during this call, as words is a local copy.
  return lumoinfo::parse_command_line(static_cast<int>(argv.size()), argv.data());
}

struct WordsCase {
  const char* name;
  std::vector<std::string> words;
  const char* manual;
  std::vector<std::string> nodes;
  // True when the first word itself carried a node after the parenthesis. "(sed)" alone leaves it
  // false, as does a node given as a separate word.
  bool first_names_node;
};

void PrintTo(const WordsCase& c, std::ostream* os) { *os << c.name; }

class CommandLineWords : public testing::TestWithParam<WordsCase> {};

TEST_P(CommandLineWords, NameTheManualAndTheNodes) {
  const WordsCase& c = GetParam();
  lumoinfo::CommandLine command = parsed(c.words);
  EXPECT_EQ(command.error, "");
  EXPECT_EQ(command.manual, c.manual);
  EXPECT_EQ(command.nodes, c.nodes);
  EXPECT_EQ(command.first_names_node, c.first_names_node);
}

// A first word is split only if its parentheses are closed and hold something; otherwise the whole
// word is the manual's name. After "--" a leading dash no longer makes an option, so "-odd" is the
// manual and "--help" a node.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineWords,
    testing::Values(
        WordsCase{"None", {}, "", {}, false},
        WordsCase{"ManualAndMenuPath", {"coreutils", "ls", "Sorting"}, "coreutils", {"ls", "Sorting"}, false},
        WordsCase{"ManualAndNodeInOneWord", {"(coreutils)ls invocation"}, "coreutils", {"ls invocation"}, true},
        WordsCase{"BlanksAfterTheParenthesisDropped", {"(coreutils)  ls invocation"}, "coreutils",
                  {"ls invocation"}, true},
        WordsCase{"ManualAloneInParenthesesIsItsTop", {"(sed)"}, "sed", {}, false},
        WordsCase{"AMenuPathGoesOnFromTheNamedNode", {"(coreutils)ls invocation", "Sorting the output"},
                  "coreutils", {"ls invocation", "Sorting the output"}, true},
        WordsCase{"APathInParentheses", {"(./doc/tiny.info)Chapter One"}, "./doc/tiny.info",
                  {"Chapter One"}, true},
        // As for info, only the first word is split: a later one is a menu item's label.
        WordsCase{"LaterWordInParenthesesIsALabel", {"coreutils", "(sed)Invoking sed"}, "coreutils",
                  {"(sed)Invoking sed"}, false},
        WordsCase{"UnclosedParenthesisIsAManualName", {"(coreutils"}, "(coreutils", {}, false},
        WordsCase{"EmptyParenthesesAreAManualName", {"()Top"}, "()Top", {}, false},
        WordsCase{"AfterTheOptionsEnd", {"--", "-odd", "--help"}, "-odd", {"--help"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLineOptions, HelpVersionAndUnknownOptions) {
  // Options count after the manual's name too, and an unknown one comes back as text in error
  // instead of ending the program.
  EXPECT_TRUE(parsed({"--help"}).help);
  EXPECT_TRUE(parsed({"coreutils", "--version"}).version);
  EXPECT_EQ(parsed({"-x", "coreutils"}).error, "unknown option '-x' (lumoinfo --help shows the usage)");
}

// A node named in "(manual)node" is a node or anchor, never a menu item of Top.
TEST(CommandLineNamedNode, IsMatchedAsANodeNameAndTheMenuPathGoesOnFromIt) {
  lumoinfo::NodeIndex index;
  index.manual = "tools";
  index.nodes = {{"Top", "Top", 1, {{"Listing", "", "ls invocation"}}},
                 {"ls invocation", "ls invocation", 1, {{"Sorting", "", "Sort order"}}},
                 {"Sort order", "Sort order", 1, {}},
                 {"an anchor", "ls invocation", 30, {}}};
  // Passing true has the first word matched against node names; the words after it are looked up
  // in menus. The result is the node's name or the error, so one comparison covers both outcomes.
  auto reached = [&](std::vector<std::string> words) -> std::string {
    lumoinfo::NodeMatch match = lumoinfo::match_node_path(index, words, true);
    return match.node ? std::string(match.node->name) : match.error;
  };
  EXPECT_EQ(reached({"ls invocation"}), "ls invocation");
  // A shortened name in the wrong case is enough to find the node.
  EXPECT_EQ(reached({"LS INV"}), "ls invocation");
  EXPECT_EQ(reached({"an anchor"}), "an anchor");
  // The second word is found in the menu of "ls invocation", whose item "Sorting" leads to the
  // node "Sort order".
  EXPECT_EQ(reached({"ls invocation", "sorting"}), "Sort order");
  // Top's menu would lead from this label to "ls invocation", so an error shows that the menu was
  // not consulted for the first word.
  EXPECT_EQ(reached({"Listing"}), "no node 'Listing' in manual 'tools'");
  EXPECT_EQ(reached({"ls invocation", "Nowhere"}), "no menu item 'Nowhere' in node '(tools)ls invocation'");
}

}  // namespace
