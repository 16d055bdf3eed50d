// Finding the node a command line names, as info finds it: the words are a path of menu
// items from the manual's Top, each matched exactly, then ignoring case, then as the
// unique beginning of an item; the first word may also name any node or anchor of the
// manual in the same three ways.
#pragma once

#include <string>
#include <vector>

#include "node_index.h"

namespace lumoinfo {

struct NodeMatch {
  const IndexedNode* node = nullptr;  // nullptr when the words lead nowhere
  std::string error;                  // what went wrong, for standard error
};

// `first_names_node`: the first word is a node's or anchor's name (from "(manual)node"),
// matched as a name only, and the menu path goes on from that node.
NodeMatch match_node_path(const NodeIndex& index, const std::vector<std::string>& words,
                          bool first_names_node = false);

// The node of this exact name, else the one of this name in any case; nullptr when none.
const IndexedNode* find_indexed_node(const NodeIndex& index, std::string_view name);

}  // namespace lumoinfo
