// Finding Info manuals as GNU info finds them: a name looked up along INFOPATH and
// the standard directories with the suffixes Info files carry, or a path to a file;
// and the merged directory of every dir file on that path, with its sections.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace infoconv {

// The directories looked through, in order: INFOPATH's entries (a trailing or empty
// entry stands for the standard directories there), else the standard ones
// (/usr/local/share/info, /usr/local/info, /usr/share/info, /usr/info...). Only
// directories that exist; no repeats.
std::vector<std::string> info_search_path();
// The same for a given INFOPATH value (for tests); nullptr as if unset.
std::vector<std::string> info_search_path(const char* infopath);

// The main file of a manual. `name_or_path` with a '/' (or naming an existing file) is a
// path: that file, or the file with one of the suffixes added. Otherwise a name looked
// for in each directory in turn as NAME.info, NAME, each plain or with .gz, .xz, .bz2
// (the name as given first, then in lower case). Nothing when no such file exists.
std::optional<std::string> find_manual(const std::string& name_or_path,
                                       const std::vector<std::string>& search_path);

// One entry of a dir file's menu: "* Label: (manual)Node.   Description".
struct DirEntry {
  std::string label;
  std::string manual;       // as written in the entry ("coreutils")
  std::string node;         // "Top" when the entry names none
  std::string description;  // the rest of the entry, continuation lines joined
};

// A section of the directory: the heading line at column 0 and its entries.
struct DirSection {
  std::string title;  // empty for entries before the first heading
  std::vector<DirEntry> entries;
};

struct Directory {
  std::vector<DirSection> sections;  // sections of the same title merged, in first-seen order
  std::vector<std::string> dir_files;  // the dir files read
  std::vector<std::string> problems;
};

// The merged directory of the dir files (dir, dir.gz, dir.info...) of every directory on
// the search path. An entry is kept once (first seen) per manual and node.
Directory read_directory(const std::vector<std::string>& search_path);

// Where a name given on the command line leads: a manual's main file and, where a dir
// entry named it, that entry's node.
struct ManualPlace {
  std::string main_file;
  std::string node;  // the entry's node; empty for the manual's Top
};

// The manual a name names, as info takes one: the dir entry of that label (case
// ignored) first, so that "ls" opens coreutils at 'ls invocation'; then the manual file
// of that name (find_manual); then the first dir entry whose label begins with the name.
// An entry whose manual is not installed is passed over. A path is only ever a file.
std::optional<ManualPlace> look_up_manual(const std::string& name, const std::vector<std::string>& search_path);

// Every manual the directory names, found along the search path, in directory order
// and without repeats: main file paths. Entries whose manual is not found are left out
// and reported in *missing (their manual names).
std::vector<std::string> directory_manuals(const Directory& directory,
                                           const std::vector<std::string>& search_path,
                                           std::vector<std::string>* missing = nullptr);

}  // namespace infoconv
