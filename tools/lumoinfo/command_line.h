// lumoinfo's command line: options, the manual and the node words, including info's
// "(manual)node" form of the first word.
#pragma once

#include <string>
#include <vector>

namespace lumoinfo {

struct CommandLine {
  bool help = false;
  bool version = false;
  std::string manual;               // empty: the directory of every manual
  std::vector<std::string> nodes;   // a menu path from the manual's Top
  // The first of `nodes` came from "(manual)node": it names a node or anchor of the
  // manual, never a menu item, and the menu path goes on from there.
  bool first_names_node = false;
  std::string error;                // a command line that cannot be run
};

CommandLine parse_command_line(int argc, char** argv);

// Splits "(manual)node" into its manual and node (the blanks after the parenthesis
// dropped, as info drops them); false for any other word, which is then a manual's name.
bool split_manual_and_node(const std::string& word, std::string* manual, std::string* node);

}  // namespace lumoinfo
