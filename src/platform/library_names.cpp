// The directory of a configuration, and the names of the library files in it.
#include "platform/library_names.h"

namespace pc {

namespace {

bool is_separator(char c) { return c == '/' || c == '\\'; }

bool is_absolute(std::string_view name) { return !name.empty() && is_separator(name.front()); }

}  // namespace

std::string library_directory(std::string_view config_name) {
  // Stops just past the last separator, or at 0 without one: "a/b.cfg" gives 2, hence "a".
  std::size_t last = config_name.size();
  while (last > 0 && !is_separator(config_name[last - 1])) --last;
  if (last == 0) return {};
  // A leading separator is the root itself; cutting it off would leave an empty name, which means
  // no directory.
  if (last == 1) return std::string(config_name.substr(0, 1));
  return std::string(config_name.substr(0, last - 1));
}

std::string library_file_name(std::string_view directory, std::string_view name) {
  if (name.empty() || directory.empty() || directory == "." || is_absolute(name))
    return std::string(name);
  std::string joined(directory);
  // A root directory already ends in its separator, so "/" and "x" give "/x".
  if (!is_separator(joined.back())) joined += '/';
  joined += name;
  return joined;
}

}  // namespace pc
