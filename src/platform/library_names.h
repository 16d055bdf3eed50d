// Where a library's files are: the directory of the configuration that names them.
// The reader and lumovol both find a library's files by these two rules, so that a
// library the checker passes is the library the reader shows.
#pragma once

#include <string>
#include <string_view>

namespace pc {

// The directory part of a configuration's name: everything before its last '/' or '\'
// ("/" for a file in the root), empty for a name without one.
std::string library_directory(std::string_view config_name);

// The name by which a file the configuration names (a volume, a plain document, a
// bar index, the print header) is opened: as written when it is absolute ('/' or '\'
// first) or the directory is empty or ".", else inside the directory.
std::string library_file_name(std::string_view directory, std::string_view name);

}  // namespace pc
