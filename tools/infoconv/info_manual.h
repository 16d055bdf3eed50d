// The parsed model of one GNU Info manual: its nodes with their pointers, menus,
// cross-references, index entries, anchors and footnotes, read from the manual's files
// as they are found (one file or split over subfiles, each compressed or not). A
// damaged manual is read as far as it goes: its problems are reported, never fatal.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace infoconv {

// A reference to a node as an Info file writes it: "(manual)node" or "node". An empty
// manual means the manual the reference is in.
struct NodeRef {
  std::string manual;  // without "(" ")"; as written ("coreutils", "find.info")
  std::string node;    // "Top" when a "(manual)" reference names no node
  bool empty() const { return manual.empty() && node.empty(); }
};

// Parses "(manual)node", " node ", "(manual)" ("Top" implied); quotes (0x7F) removed.
NodeRef parse_node_ref(const std::string& text);

// A menu entry "* Label: Target." or "* Node::"; its description follows it.
struct MenuEntry {
  std::string label;
  NodeRef target;
  std::size_t line = 0;  // line of the node's text the entry starts on (0 = first)
};

// "*Note Label: Target." or "*Note Node::", possibly across a line break.
struct CrossReference {
  std::string label;
  NodeRef target;
  std::size_t line = 0;  // line of the node's text where "*Note" starts
};

// An entry of an index node: "* topic: Node. (line N)".
struct IndexEntry {
  std::string topic;        // as written, with a "<2>" duplicate mark if it has one
  NodeRef target;
  std::size_t target_line = 0;  // the "(line N)" hint: line N of the target node, 0 = none
  std::size_t line = 0;         // line of the index node's text holding the entry
};

// A place inside a node, named in the tag table by "Ref:" (an anchor).
struct Anchor {
  std::string name;
  std::string node;      // the node the anchor lies in
  std::size_t line = 0;  // line of that node's text (0 = first)
};

struct NodeMarkup;

struct Node {
  std::string name;            // as the header spells it (quotes removed)
  NodeRef next, prev, up;      // empty when the header has none
  // The node's text after its header line, converted to UTF-8 from the manual's
  // coding, Info's markup still in place (menus, *Note, index and image markers).
  std::string text;
  std::vector<MenuEntry> menu;
  std::vector<CrossReference> references;
  std::vector<IndexEntry> index;  // only in an index node
  bool is_index = false;          // the text holds the index marker
  std::size_t footnotes_line = 0; // line of a "---- Footnotes ----" rule, 0 = none
  // The markup found in `text` when it was read, so that the layout need not look for
  // it again; released with the text. Empty for a node made up elsewhere.
  std::shared_ptr<const NodeMarkup> markup;
};

struct Manual {
  std::string name;   // the file name without directory, ".info", "-N" and compression
  std::string path;   // the main file as opened
  std::string coding; // as declared ("utf-8", "iso-8859-1"...), empty when none
  std::vector<Node> nodes;      // in the order of the files
  std::vector<Anchor> anchors;  // in the order of the tag table
  // Problems met, one line each, "FILE: what" (a missing subfile, a bad offset...).
  std::vector<std::string> problems;

  // The node of this name: exact, else case-insensitive; nullptr when none.
  const Node* find_node(const std::string& name) const;
  const Anchor* find_anchor(const std::string& name) const;

  // Built by parse_manual for the lookups above: node and anchor names to their index,
  // as written and folded to lower case.
  std::unordered_map<std::string, std::size_t> node_index, node_index_folded, anchor_index;
};

// How much a manual may cost: a file (after decompression) larger than this is cut and
// the cut reported, so that a hostile file cannot take unbounded memory or time.
struct ReadLimits {
  std::size_t max_file_bytes = 64u << 20;  // one (sub)file, decompressed
  std::size_t max_total_bytes = 256u << 20;
  std::size_t max_subfiles = 1000;
};

// Reads a manual from its main file (path as given: "coreutils.info.gz", "x.info").
// Subfiles of a split manual are looked for in the main file's own directory only: a
// name with a directory part, "..", or a link that leads out of that directory is
// refused and reported. Nothing when the main file cannot be read at all (*error says
// why); a manual with problems otherwise.
std::optional<Manual> read_manual(const std::string& path, std::string* error,
                                  const ReadLimits& limits = {});

// Reads a manual from bytes already in memory (the main file, decompressed); subfiles
// are asked of `subfile` by their name as the Indirect table writes it, which returns
// nothing for a subfile it cannot give. For tests and the fuzz target.
using SubfileReader = std::function<std::optional<std::string>(const std::string& name)>;
Manual parse_manual(const std::string& name, const std::string& main_bytes,
                    const SubfileReader& subfile, const ReadLimits& limits = {});

// The manual's name from a path: "/usr/share/info/find.info-2.gz" gives "find".
std::string manual_name_of(const std::string& path);

}  // namespace infoconv
