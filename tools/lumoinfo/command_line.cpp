// The options and words of lumoinfo's command line.

#include "command_line.h"

namespace lumoinfo {

bool split_manual_and_node(const std::string& word, std::string* manual, std::string* node) {
  if (word.size() < 2 || word[0] != '(') return false;
  const std::size_t close = word.find(')');
  if (close == std::string::npos || close == 1) return false;
  *manual = word.substr(1, close - 1);
  const std::size_t name = word.find_first_not_of(" \t", close + 1);
  *node = name == std::string::npos ? "" : word.substr(name);
  return true;
}

CommandLine parse_command_line(int argc, char** argv) {
  CommandLine command;
  bool options_end = false;
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (!options_end && arg == "--") {
      options_end = true;
    } else if (!options_end && arg == "--help") {
      command.help = true;
    } else if (!options_end && arg == "--version") {
      command.version = true;
    } else if (!options_end && arg.size() > 1 && arg[0] == '-') {
      command.error = "unknown option '" + arg + "' (lumoinfo --help shows the usage)";
      return command;
    } else {
      words.push_back(arg);
    }
  }
  if (words.empty()) return command;
  // "(sed)Invoking sed" names the manual and a node at once; "(sed)" alone its Top. As
  // for info, only the first word has this form: a later one is a menu item's label.
  std::string node;
  if (split_manual_and_node(words.front(), &command.manual, &node)) {
    command.first_names_node = !node.empty();
    if (!node.empty()) command.nodes.push_back(node);
  } else {
    command.manual = words.front();
  }
  command.nodes.insert(command.nodes.end(), words.begin() + 1, words.end());
  return command;
}

}  // namespace lumoinfo
