// Where Info's markup lies in a node's text: menu entries, cross-references, index
// entries and the NUL-backspace markers (index, image), by byte offset. The reader of
// manuals and the conversion both scan a node with it, so they agree on every spot.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "info_manual.h"

namespace infoconv {

// A menu entry or index entry: "* Label: Target." / "* Node::" at a line start.
struct MenuSpot {
  std::size_t start = 0;        // the '*'
  std::size_t label_begin = 0;  // the label's first byte
  std::size_t end = 0;          // just past the target and its terminator
  std::string label;
  NodeRef target;
  std::size_t target_line = 0;  // "(line N)" of an index entry, 0 when none
};

// "*Note Label: Target." or "*note Node::", perhaps over line breaks.
struct XrefSpot {
  std::size_t start = 0;        // the '*' of "*Note"
  std::size_t label_begin = 0;  // the label's first byte (after any quote)
  std::size_t end = 0;          // just past the terminator
  std::string label;
  NodeRef target;
};

// "\0\b[image src=\"x.png\" alt=\"text\"\0\b]" and the like: shown as its alt text, if
// any; the index marker shows nothing.
struct MarkerSpot {
  std::size_t start = 0, end = 0;  // the whole marker
  std::string kind;                // "image", "index", ...
  std::string alt;                 // an image's alt text, else its src
};

struct NodeMarkup {
  std::vector<MenuSpot> menu;  // in text order; index entries in an index node
  std::vector<XrefSpot> xrefs;
  std::vector<MarkerSpot> markers;
  bool is_index = false;
};

NodeMarkup scan_markup(const std::string& text);

// Node names compared as Info compares them: runs of white space as one blank, none at
// either end.
std::string normalized_name(const std::string& name);
// Whether normalized_name would give the name back as it is.
bool is_normalized(const std::string& name);

}  // namespace infoconv
