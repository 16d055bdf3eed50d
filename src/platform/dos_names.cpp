// Resolution of DOS file names against the host's case-sensitive file system.
#include "platform/dos_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>
#include <vector>

namespace pc::detail {

namespace {

// Turns a DOS name into a host path by walking its components from left to right, each looked up
// in the directory resolved so far. An exact entry wins over one that differs in case. Whether a
// name may be created is judged from its text alone, without touching the file system.
bool exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

bool same_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

// The entry of `dir` equal to `component` but for case; the first by byte order
// when several are, so the choice does not depend on directory order.
std::string case_insensitive_match(const std::string& dir, const std::string& component) {
  // An empty `dir` means the first component of a relative name, so the current directory is
  // searched.
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return {};
  std::vector<std::string> matches;
  while (const dirent* entry = readdir(d)) {
    if (same_ignoring_case(entry->d_name, component)) matches.emplace_back(entry->d_name);
  }
  closedir(d);
  if (matches.empty()) return {};
  // Capitals sort before small letters in ASCII, so "README" is chosen over "Readme".
  return *std::min_element(matches.begin(), matches.end());
}

std::vector<std::string> split_components(std::string_view name) {
  std::vector<std::string> parts;
  std::string current;
  for (char c : name) {
    if (c == '\\' || c == '/') {
      // Empty parts are dropped, so "\A\\B\" gives "A" and "B"; the caller has to remember the
      // leading separator itself.
      if (!current.empty()) parts.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) parts.push_back(current);
  return parts;
}

std::string joined(const std::string& dir, const std::string& component) {
  if (dir.empty()) return component;
  if (dir.back() == '/') return dir + component;
  return dir + "/" + component;
}

bool is_separator(char c) { return c == '\\' || c == '/'; }

// A leading drive letter and its colon, as in "A:NAME".
bool has_drive(std::string_view name) {
  return name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':';
}

}  // namespace

bool creatable_dos_name(const char* name) {
  if (!name) return false;
  std::string_view text(name);
  for (unsigned char c : text)
    if (c < 0x20) return false;
  if (has_drive(text)) text.remove_prefix(2);
  // Stops just after the final separator: for "x+y\ab" `last` is 4, so only "ab" is checked below.
  std::size_t last = text.size();
  while (last > 0 && !is_separator(text[last - 1])) --last;
  for (char c : text.substr(last))
    if (std::strchr("\"*?<>|+=;,[]:", c) != nullptr) return false;
  return true;
}

std::string resolve_dos_name(const char* name) {
  if (!name || !*name) return {};
  const std::string_view text(name);
  std::string path = (text.front() == '\\' || text.front() == '/') ? "/" : "";
  for (const std::string& component : split_components(text)) {
    std::string exact = joined(path, component);
    if (component == "." || component == ".." || exists(exact)) {
      path = std::move(exact);
      continue;
    }
    // Under a directory that does not exist nothing can match, so the remaining components stay as
    // written. With DATA/README.TXT on the host, "data\readme.txt" becomes "DATA/README.TXT".
    const std::string match = case_insensitive_match(path, component);
    path = match.empty() ? std::move(exact) : joined(path, match);
  }
  return path.empty() ? std::string(text) : path;
}

}  // namespace pc::detail
