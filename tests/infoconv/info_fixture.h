// Made-up Info files for the converter's tests: nodes with their headers, the tag
// table with offsets as makeinfo computes them, split manuals and compressed files.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace info_fixture {

inline const std::string kSeparator = "\x1f";
inline const std::string kQuote = "\x7f";

struct FixtureNode {
  std::string name, next, prev, up;
  std::string body;  // the text after the header line (usually starting with "\n")
};

// A node as it stands in a file: separator, header line, body.
std::string node_text(const std::string& file, const FixtureNode& n);

struct Tag {
  bool anchor;
  std::string name;
  std::size_t offset;
};

// A whole single-file manual: preamble, nodes, tag table (offsets where the nodes and
// the anchors really are, plus `offset_error`), and a Local Variables coding when given.
// An anchor is written in a body as "@@NAME@@" and lands in the tag table at that place.
std::string manual_file(const std::string& file, const std::vector<FixtureNode>& nodes,
                        const std::string& coding = "utf-8", long offset_error = 0);

// A split manual: the main file (Indirect table and tag table) and the subfiles, nodes
// distributed `per_file` to a subfile. Subfile names are FILE-1, FILE-2...
struct SplitManual {
  std::string main;
  std::vector<std::pair<std::string, std::string>> subfiles;  // name, bytes
};
SplitManual split_manual(const std::string& file, const std::vector<FixtureNode>& nodes,
                         std::size_t per_file);

std::string gzip(const std::string& bytes);
std::string xz(const std::string& bytes);
std::string bzip2(const std::string& bytes);

}  // namespace info_fixture
