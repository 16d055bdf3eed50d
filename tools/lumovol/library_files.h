// Finding the files a library names (volumes, plain files, the colours file) inside its
// directory the way the reader opens them: "\" or "/" between parts, case ignored.
#pragma once

#include <optional>
#include <string>

namespace lumovol {

struct LibraryFile {
  std::string path;      // to open
  std::string relative;  // inside the library directory, "/" between parts, as found
};

// The file `name` names in directory `dir`. Nothing, with *problem set, for a name that
// would leave the directory (absolute, a drive, "..") or a file that is not there.
std::optional<LibraryFile> find_library_file(const std::string& dir, const std::string& name,
                                             std::string* problem);

// The whole file, or nothing.
std::optional<std::string> read_whole_file(const std::string& path);

}  // namespace lumovol
