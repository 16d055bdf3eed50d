// Reading a whole input file (a source, a configuration, a volume) into memory.
#pragma once

#include <optional>
#include <string>

namespace lumovol {

// The bytes of the file at `path`, or nothing when it cannot be opened or is a
// directory (which opens like a file but fails at the first read).
std::optional<std::string> read_file_bytes(const std::string& path);

}  // namespace lumovol
