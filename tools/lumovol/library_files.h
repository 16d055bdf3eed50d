// The files a web edition may publish: those a library names inside its own directory,
// found as the reader finds them (reader_config.h's library_path).
#pragma once

#include <optional>
#include <string>

namespace lumovol {

struct LibraryFile {
  std::string path;      // to open
  std::string relative;  // inside the library directory, "/" between parts, as found
};

// Whether `name` (a volume or plain file a library names) would reach outside the
// library's directory: an absolute name, one with a drive, or one with a ".." part.
bool leaves_library(const std::string& name);

// The file `name` names in directory `dir`. Nothing, with *problem set, for a name that
// would leave the directory (leaves_library), a file that is not there, or a symbolic
// link (or a name through one) to a file outside the directory.
std::optional<LibraryFile> find_library_file(const std::string& dir, const std::string& name,
                                             std::string* problem);

}  // namespace lumovol
