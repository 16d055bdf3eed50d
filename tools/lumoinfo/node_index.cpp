// The node index of a converted manual: nodes.tsv and menus.tsv read back.

#include "node_index.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "info_conversion.h"

namespace lumoinfo {
namespace {

constexpr std::size_t kNodesColumns = 5;  // manual, name, volume, document, line
constexpr std::size_t kMenusColumns = 4;  // node, label, manual, target

// A field appended to a table's text never holds the table's own separators. Each goes
// straight onto the end of the text: a manual of thousands of menu entries makes no
// string of its own for each field or row.
void append_table_field(std::string& table, const std::string& text, char after) {
  const std::size_t from = table.size();
  table += text;
  for (std::size_t i = from; i < table.size(); ++i)
    if (table[i] == '\t' || table[i] == '\n' || table[i] == '\r') table[i] = ' ';
  table += after;
}

constexpr std::size_t kMostColumns = std::max(kNodesColumns, kMenusColumns);

// Each row of a table that has at least `columns` fields, handed to `take` as its first
// kMostColumns fields (views into `text`): no row is copied or kept.
template <typename Take>
void for_each_row(std::string_view text, std::size_t columns, Take take) {
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::array<std::string_view, kMostColumns> fields;
    std::size_t count = 0;
    for (;;) {
      std::size_t tab = line.find('\t');
      if (count < kMostColumns) fields[count] = line.substr(0, tab);
      ++count;
      if (tab == std::string_view::npos) break;
      line.remove_prefix(tab + 1);
    }
    if (count >= columns) take(fields);
  }
}

std::size_t line_number(std::string_view text) {
  std::size_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + static_cast<std::size_t>(c - '0');
  }
  return value;
}

bool read_whole_file(const std::string& path, std::string* text) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  char block[1 << 16];
  std::size_t n;
  while ((n = std::fread(block, 1, sizeof block, file)) > 0) text->append(block, n);
  const bool complete = !std::ferror(file);
  std::fclose(file);
  return complete;
}

}  // namespace

std::string menus_file_name(const std::string& manual) { return manual + ".menus.tsv"; }

std::string menus_table(const infoconv::Manual& manual) {
  std::string table;
  for (const infoconv::Node& node : manual.nodes)
    for (const infoconv::MenuEntry& entry : node.menu) {
      append_table_field(table, node.name, '\t');
      append_table_field(table, entry.label, '\t');
      append_table_field(table, entry.target.manual, '\t');
      append_table_field(table, entry.target.node, '\n');
    }
  return table;
}

NodeIndex node_index_from_tables(const std::string& manual, std::string nodes_tsv, std::string menus_tsv) {
  NodeIndex index;
  index.manual = manual;
  index.nodes_text = std::make_shared<const std::string>(std::move(nodes_tsv));
  index.menus_text = std::make_shared<const std::string>(std::move(menus_tsv));
  std::unordered_map<std::string_view, std::size_t> position;
  for_each_row(*index.nodes_text, kNodesColumns, [&](const auto& row) {
    if (row[0] != manual || !position.emplace(row[1], index.nodes.size()).second) return;
    index.nodes.push_back({row[1], row[3], line_number(row[4]), {}});
  });
  // The entries of one node's menu come one after another: the node is looked up once.
  IndexedNode* owner = nullptr;
  for_each_row(*index.menus_text, kMenusColumns, [&](const auto& row) {
    if (owner == nullptr || owner->name != row[0]) {
      auto found = position.find(row[0]);
      if (found == position.end()) {
        // A node the conversion did not place still has a menu to follow.
        found = position.emplace(row[0], index.nodes.size()).first;
        index.nodes.push_back({row[0], "", 0, {}});
      }
      owner = &index.nodes[found->second];
    }
    owner->menu.push_back({row[1], row[2], row[3]});
  });
  return index;
}

bool read_node_index(const std::string& library_dir, const std::string& manual,
                     NodeIndex* index, std::string* error) {
  std::string nodes, menus;
  const std::string nodes_path = library_dir + "/" + infoconv::kNodesFile;
  if (!read_whole_file(nodes_path, &nodes)) {
    *error = "cannot read " + nodes_path;
    return false;
  }
  read_whole_file(library_dir + "/" + menus_file_name(manual), &menus);  // none: names only
  *index = node_index_from_tables(manual, std::move(nodes), std::move(menus));
  return true;
}

}  // namespace lumoinfo
