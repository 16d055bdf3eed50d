// One node laid out as a document of the reader: a title line, a line with its Next,
// Prev and Up, then its text in the PC character set with menu entries and
// cross-references as link marks (or choice lines, in an index), lines wrapped at the
// window's width and the reader's marks in the text escaped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/volume_writer.h"
#include "info_conversion.h"
#include "info_manual.h"

namespace infoconv {

// Where a reference leads: a document of the library, and for an anchor or an index
// entry the line of the target node's text (counted from 0 after its header line). The
// names are views of the converter's own tables, which outlive every layout.
struct LinkTarget {
  std::string_view volume_file;    // as the library's links name it: in the output directory
  std::string_view document;
  std::size_t manual = kNoManual;  // the target node's manual, by its place in the conversion
  std::size_t node = 0;            // the target node, by its place in that manual
  bool at_line = false;
  std::size_t node_line = 0;   // when at_line
  static constexpr std::size_t kNoManual = static_cast<std::size_t>(-1);  // the directory
};

enum class Unfollowable { other_manual, no_such_node, no_directory };

struct Resolution {
  std::optional<LinkTarget> target;
  Unfollowable why = Unfollowable::no_such_node;
};

using Resolver = std::function<Resolution(const NodeRef&)>;

// A line of the document: its bytes are text[begin, end) of its node's layout, and an
// LF follows them there.
struct OutLine {
  // PC bytes, without the LF (and without the RS of a choice line); a node's text is far
  // below 4 GB (its file is cut at the reading limit), so 32 bits keep a line small.
  std::uint32_t begin = 0, end = 0;
  int target = -1;    // a choice line's target among LaidOutNode::choice_targets
  bool is_reference() const { return target >= 0; }
};

struct LaidOutNode {
  char kind = 'M';                        // 'M' links, 'I' an index, 'L' too many links
  std::vector<authoring::Link> links;     // keys n, p, u, then the labels in text order
  std::vector<LinkTarget> link_targets;   // what each of them leads to
  // Every line's bytes, each followed by an LF: a run of lines that are not choice lines
  // goes into the document as it stands.
  std::string text;
  std::vector<OutLine> lines;
  std::vector<LinkTarget> choice_targets;
  // The document line (0 = the title) on which each line of the node's text begins.
  std::vector<std::size_t> line_of_text_line;

  std::string_view line_bytes(const OutLine& l) const { return std::string_view(text).substr(l.begin, l.end - l.begin); }
};

// The most links a document's table holds here: the header must fit the reader's first
// buffer of 4096 bytes, 9 bytes an entry, with room for the name and the other blocks.
inline constexpr std::size_t kMaxLinks = 400;
// A line's cells: the window shows 80 columns; the last one is kept free.
inline constexpr std::size_t kLineCells = 79;

// Counting is done into *counts when given (the directory's own menu is not counted),
// and each link that leads nowhere is told in a line of *unfollowable.
LaidOutNode lay_out_node(const std::string& title, const Node& node, const Resolver& resolve,
                         LinkCounts* counts, std::vector<std::string>* unfollowable = nullptr);

}  // namespace infoconv
