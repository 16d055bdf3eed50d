// Case-blind name resolution below a library's directory. A web edition publishes what
// it reads, so a name never reaches outside the library.
#include "library_files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "config_volumes.h"

namespace lumovol {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> name_parts(const std::string& name) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : name) {
    if (c == '/' || c == '\\') {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  parts.push_back(part);
  return parts;
}

// The entry of `dir` called `part`: that exact name, else the first of the names equal
// to it without regard to case, in sorted order so that the choice is always the same.
std::optional<std::string> find_entry(const fs::path& dir, const std::string& part) {
  std::error_code ec;
  if (fs::exists(dir / part, ec)) return part;
  std::vector<std::string> matches;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (same_file_name(entry, part)) matches.push_back(entry);
  }
  if (matches.empty()) return std::nullopt;
  return *std::min_element(matches.begin(), matches.end());
}

}  // namespace

std::optional<LibraryFile> find_library_file(const std::string& dir, const std::string& name,
                                             std::string* problem) {
  if (name.empty()) {
    *problem = "no file name";
    return std::nullopt;
  }
  if (name[0] == '/' || name[0] == '\\' || (name.size() > 1 && name[1] == ':')) {
    *problem = "'" + name + "' lies outside the library's directory";
    return std::nullopt;
  }
  fs::path at = dir.empty() ? fs::path(".") : fs::path(dir);
  std::string relative;
  const std::vector<std::string> parts = name_parts(name);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      *problem = "'" + name + "' lies outside the library's directory";
      return std::nullopt;
    }
    auto found = find_entry(at, part);
    std::error_code ec;
    if (!found || (i + 1 < parts.size() && !fs::is_directory(at / *found, ec))) {
      *problem = "file '" + name + "' does not exist";
      return std::nullopt;
    }
    at /= *found;
    relative += (relative.empty() ? "" : "/") + *found;
  }
  std::error_code ec;
  if (relative.empty() || !fs::is_regular_file(at, ec)) {
    *problem = "'" + name + "' is not a file";
    return std::nullopt;
  }
  return LibraryFile{at.string(), relative};
}

std::optional<std::string> read_whole_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace lumovol
