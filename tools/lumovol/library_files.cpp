// A web edition publishes what it reads, so the names it follows, and the links they
// lead through, are kept inside the library; within it they are found by the reader's own
// rule (library_path).
#include "library_files.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "reader_config.h"

namespace lumovol {
namespace {

std::vector<std::string> name_parts(const std::string& name) {
  std::vector<std::string> parts(1);
  for (char c : name) {
    if (c == '/' || c == '\\')
      parts.emplace_back();
    else
      parts.back() += c;
  }
  return parts;
}

// The name with "/" between its parts and without empty or "." parts.
std::string plain_name(const std::string& name) {
  std::string plain;
  for (const std::string& part : name_parts(name))
    if (!part.empty() && part != ".") plain += (plain.empty() ? "" : "/") + part;
  return plain;
}

// Whether the file at `path` lies in `dir` once every symbolic link on the way is
// followed: a link inside the library may name any file on the machine.
bool resolves_inside(const std::string& dir, const std::string& path) {
  std::error_code error;
  const std::filesystem::path real_dir = std::filesystem::canonical(dir.empty() ? "." : dir, error);
  if (error) return false;
  const std::filesystem::path real_file = std::filesystem::canonical(path, error);
  if (error) return false;
  auto file_part = real_file.begin();
  for (const std::filesystem::path& dir_part : real_dir) {
    if (file_part == real_file.end() || *file_part != dir_part) return false;
    ++file_part;
  }
  return file_part != real_file.end();
}

// How much of a path library_path gives for a name in `dir` is the directory's.
std::size_t directory_prefix(const std::string& dir) {
  if (dir.empty() || dir == ".") return 0;
  const std::string resolved = library_path("", dir);
  return resolved.size() + (resolved.back() == '/' ? 0 : 1);
}

}  // namespace

bool leaves_library(const std::string& name) {
  if (!name.empty() && (name[0] == '/' || name[0] == '\\')) return true;
  if (name.size() > 1 && name[1] == ':') return true;
  for (const std::string& part : name_parts(name))
    if (part == "..") return true;
  return false;
}

std::optional<LibraryFile> find_library_file(const std::string& dir, const std::string& name,
                                             std::string* problem) {
  if (name.empty()) {
    *problem = "no file name";
    return std::nullopt;
  }
  if (leaves_library(name)) {
    *problem = "'" + name + "' lies outside the library's directory";
    return std::nullopt;
  }
  const std::string inside = plain_name(name);
  const std::string path = inside.empty() ? dir : library_path(dir, inside);
  struct stat st;
  if (!inside.empty() && lstat(path.c_str(), &st) != 0) {
    *problem = "file '" + name + "' does not exist";
    return std::nullopt;
  }
  if (inside.empty() || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    *problem = "'" + name + "' is not a file";
    return std::nullopt;
  }
  if (!resolves_inside(dir, path)) {
    *problem = "'" + name + "' is a link to a file outside the library's directory";
    return std::nullopt;
  }
  return LibraryFile{path, path.substr(directory_prefix(dir))};
}

}  // namespace lumovol
