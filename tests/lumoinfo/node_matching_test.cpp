// Node names and menu paths on a command line, matched as info matches them, on a
// small manual whose index is written out here.

#include <gtest/gtest.h>

#include "node_index.h"
#include "node_matching.h"

namespace {

using lumoinfo::IndexedNode;
using lumoinfo::NodeIndex;

// Top's menu: "Sorting" and "sort invocation" share a beginning, "Files" and "File
// names" too; "Listing" and "ls" lead to the same node; "Elsewhere" to another manual,
// "Broken" to a node the manual lacks. "ls invocation" has a menu of its own.
NodeIndex sample_index() {
  NodeIndex index;
  index.manual = "tools";
  // Each row gives a node's name, document, line and menu; a menu item gives its label, manual and
  // target node, where an empty manual means this one. Top has to stay first, since a later test
  // adds an item to nodes[0].
  index.nodes = {
      {"Top", "Top", 1,
       {{"Sorting", "", "Sorting"},
        {"sort invocation", "", "sort invocation"},
        {"Files", "", "Files"},
        {"File names", "", "File names"},
        {"Listing", "", "ls invocation"},
        {"ls", "", "ls invocation"},
        {"Elsewhere", "coreutils", "Top"},
        {"Broken", "", "No such node"}}},
      {"Sorting", "Sorting", 1, {}},
      {"sort invocation", "sort invocation", 1, {}},
      {"Files", "Files", 1, {}},
      {"File names", "File names", 1, {}},
      {"ls invocation", "ls invocation", 1, {{"Sorting the output", "", "Sort order"}}},
      {"Sort order", "Sort order", 1, {}},
      {"Only a node", "Only a node", 1, {}},
      {"Only a nod", "Only a nod-2", 1, {}},
      {"an anchor", "Files", 12, {}},
  };
  return index;
}

// The path is given word by word, as on the command line. A null node makes the test compare the
// error instead; with a node set, the error field is never read.
struct MatchCase {
  const char* name;
  std::vector<std::string> words;
  const char* node;   // the node reached; nullptr when an error is expected
  const char* error;  // the error, when no node
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in
// failure messages instead of the struct's raw bytes.
void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.name; }

class NodeMatching : public testing::TestWithParam<MatchCase> {};

TEST_P(NodeMatching, FindsTheNodeOrSaysWhy) {
  const MatchCase& c = GetParam();
  NodeIndex index = sample_index();
  lumoinfo::NodeMatch match = lumoinfo::match_node_path(index, c.words);
  if (c.node) {
    // ASSERT ends the test here on a null node, so the next line can dereference it.
    ASSERT_NE(match.node, nullptr) << match.error;
    EXPECT_EQ(match.node->name, c.node);
  } else {
    // The streamed name is evaluated only when the expectation fails, which is when the node is
    // not null.
    EXPECT_EQ(match.node, nullptr) << match.node->name;
    EXPECT_EQ(match.error, c.error);
  }
}

// Exact labels come first, then beginnings with case ignored: 'Sort' begins two labels with
// different targets and is ambiguous, while 'sort i' fits one. 'L' begins both 'Listing' and 'ls',
// yet both lead to 'ls invocation', so it passes. The first word falls back to node names when
// Top's menu has no match; a later word does not, so 'Files' after 'ls' fails although a node has
// that name. The lambda turns each case name into a test name, so names must be unique and hold
// only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeMatching,
    testing::Values(
        MatchCase{"NoWordsIsTop", {}, "Top", ""},
        MatchCase{"ExactMenuItem", {"Files"}, "Files", ""},
        MatchCase{"ExactBeatsAPrefixOfAnother", {"Sorting"}, "Sorting", ""},
        MatchCase{"CaseIgnoredWhenNothingIsExact", {"file NAMES"}, "File names", ""},
        MatchCase{"UniquePrefix", {"sort i"}, "sort invocation", ""},
        MatchCase{"PrefixOfTwoItemsIsAmbiguous", {"Sort"}, nullptr,
                  "'Sort' is ambiguous in node '(tools)Top': 'Sorting', 'sort invocation'"},
        MatchCase{"TwoLabelsForOneNodeAreNoAmbiguity", {"L"}, "ls invocation", ""},
        MatchCase{"FirstWordMayNameAnyNode", {"Sort order"}, "Sort order", ""},
        MatchCase{"FirstWordMayNameAnAnchor", {"AN ANCHOR"}, "an anchor", ""},
        MatchCase{"ExactNodeNameBeatsANodePrefix", {"Only a nod"}, "Only a nod", ""},
        MatchCase{"NodePrefixOfTwoIsAmbiguous", {"only"}, nullptr,
                  "'only' is ambiguous in manual 'tools': 'Only a node', 'Only a nod'"},
        MatchCase{"MenuPath", {"ls", "sorting"}, "Sort order", ""},
        MatchCase{"LaterWordsAreMenuItemsOnly", {"ls", "Files"}, nullptr,
                  "no menu item 'Files' in node '(tools)ls invocation'"},
        MatchCase{"NothingMatches", {"xyzzy"}, nullptr,
                  "no node or menu item 'xyzzy' in manual 'tools'"},
        MatchCase{"ItemOfAnotherManual", {"Elsewhere"}, nullptr,
                  "menu item 'Elsewhere' leads to another manual: (coreutils)Top"},
        MatchCase{"ItemToAMissingNode", {"Broken"}, nullptr,
                  "menu item 'Broken' leads to node 'No such node', which manual 'tools' does not have"}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty path stands for Top, and the manual's first node is not taken in its place.
TEST(NodeMatchingTop, AManualWithoutTopSaysSo) {
  NodeIndex index;
  index.manual = "odd";
  index.nodes = {{"First", "First", 1, {}}};
  lumoinfo::NodeMatch match = lumoinfo::match_node_path(index, {});
  EXPECT_EQ(match.node, nullptr);
  EXPECT_EQ(match.error, "manual 'odd' has no Top node");
}

// The item's manual 'tools.info.gz' counts as 'tools', so the match goes on to the node instead of
// reporting another manual, as it does for 'Elsewhere'.
TEST(NodeMatchingTop, MenuItemOfThisManualNamedWithItsFileName) {
  NodeIndex index = sample_index();
  index.nodes[0].menu.push_back({"Self", "tools.info.gz", "Sort order"});
  lumoinfo::NodeMatch match = lumoinfo::match_node_path(index, {"Self"});
  ASSERT_NE(match.node, nullptr) << match.error;
  EXPECT_EQ(match.node->name, "Sort order");
}

}  // namespace
