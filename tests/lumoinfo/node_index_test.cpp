// The node index read back from nodes.tsv and menus.tsv, and menus.tsv written from a
// parsed manual.

#include <gtest/gtest.h>

#include "node_index.h"
#include "node_matching.h"

namespace {

TEST(NodeIndex, TakesTheManualsRowsAndAttachesMenus) {
  const std::string nodes =
      "tools\tTop\tmenus.vol\ttools-Top\t1\n"
      "other\tTop\tmenus.vol\tother-Top\t1\n"    // another manual of the library
      "tools\tFiles\ttools.vol\tFiles\t1\n"
      "tools\tan anchor\ttools.vol\tFiles\t12\n"
      "tools\tshort line\n"                       // damaged: fields missing
      "tools\tFiles\ttools.vol\tFiles-2\t1\n";    // a repeat: the first one holds
  const std::string menus =
      "Top\tThe files\t\tFiles\n"
      "Top\tElsewhere\tother\tTop\n"
      "Unplaced\tBack\t\tTop\n";                  // a node nodes.tsv does not have
  lumoinfo::NodeIndex index = lumoinfo::node_index_from_tables("tools", nodes, menus);
  ASSERT_EQ(index.nodes.size(), 4u);
  const lumoinfo::IndexedNode* top = lumoinfo::find_indexed_node(index, "top");
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->document, "tools-Top");
  ASSERT_EQ(top->menu.size(), 2u);
  EXPECT_EQ(top->menu[1].manual, "other");
  const lumoinfo::IndexedNode* anchor = lumoinfo::find_indexed_node(index, "an anchor");
  ASSERT_NE(anchor, nullptr);
  EXPECT_EQ(anchor->document, "Files");
  EXPECT_EQ(anchor->line, 12u);
  EXPECT_EQ(lumoinfo::find_indexed_node(index, "Files")->document, "Files");
  const lumoinfo::IndexedNode* unplaced = lumoinfo::find_indexed_node(index, "Unplaced");
  ASSERT_NE(unplaced, nullptr);
  EXPECT_EQ(unplaced->document, "");
  // A node that landed nowhere is not a place to open.
  EXPECT_EQ(lumoinfo::match_node_path(index, {"Unplaced"}).node, nullptr);
}

TEST(NodeIndex, MenusTableRoundTripsAndKeepsItsSeparatorsOutOfFields) {
  infoconv::Manual manual;
  manual.name = "tools";
  infoconv::Node top;
  top.name = "Top";
  top.menu.push_back({"Tab\there", {"", "Files"}, 3});
  top.menu.push_back({"Far", {"other", "Top"}, 4});
  manual.nodes.push_back(top);
  const std::string table = lumoinfo::menus_table(manual);
  EXPECT_EQ(table, "Top\tTab here\t\tFiles\nTop\tFar\tother\tTop\n");
  lumoinfo::NodeIndex index = lumoinfo::node_index_from_tables(
      "tools", "tools\tTop\tmenus.vol\ttools-Top\t1\ntools\tFiles\tt.vol\tFiles\t1\n", table);
  lumoinfo::NodeMatch match = lumoinfo::match_node_path(index, {"tab"});
  ASSERT_NE(match.node, nullptr) << match.error;
  EXPECT_EQ(match.node->document, "Files");
}

}  // namespace
