// Writing the library's files inside the output directory only: each file is written
// under a fresh name of that directory and renamed into place, so that a symbolic link
// standing where a file goes is replaced, never followed.
#pragma once

#include <string>
#include <string_view>

namespace infoconv {

// Creates the directory (and its parents) when missing; false with *error when it
// cannot be made or is not a directory.
bool make_output_dir(const std::string& dir, std::string* error);

// Writes `bytes` as dir/name; `name` is a plain file name.
bool write_output_file(const std::string& dir, const std::string& name, std::string_view bytes,
                       std::string* error);

}  // namespace infoconv
