// What lumoinfo needs to find a node of a converted manual without reading the manual
// again: every node and anchor with the document and line it landed on (nodes.tsv), and
// every node's menu (MANUAL.menus.tsv, written beside it when the manual is converted).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "info_manual.h"

namespace lumoinfo {

// The index's names are views into the tables' texts, which the index holds: reading it
// copies no name.
struct IndexedMenuEntry {
  std::string_view label;
  std::string_view manual;  // empty for a node of the same manual
  std::string_view node;
};

struct IndexedNode {
  std::string_view name;
  std::string_view document;  // in the converted library; empty when it did not land anywhere
  std::size_t line = 0;       // 1 = the document's first line
  std::vector<IndexedMenuEntry> menu;
};

struct NodeIndex {
  std::string manual;  // the manual's name ("coreutils")
  std::vector<IndexedNode> nodes;
  // The texts the views point into; shared, so that a copy of the index stays good.
  std::shared_ptr<const std::string> nodes_text, menus_text;
};

// The menus of one manual in a converted library: "coreutils.menus.tsv".
std::string menus_file_name(const std::string& manual);

// The menus of a parsed manual, one line per entry: node, label, manual, target.
std::string menus_table(const infoconv::Manual& manual);

// The index of `manual` from the two tables' texts; lines of other manuals and lines
// that do not have their fields are passed over.
NodeIndex node_index_from_tables(const std::string& manual, std::string nodes_tsv, std::string menus_tsv);

// The same, read from a converted library's directory; false (and *error) when its
// nodes.tsv cannot be read.
bool read_node_index(const std::string& library_dir, const std::string& manual,
                     NodeIndex* index, std::string* error);

}  // namespace lumoinfo
