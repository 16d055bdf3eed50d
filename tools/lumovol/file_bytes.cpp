// Reading a whole input file into memory, refusing what is not a readable file.
#include "file_bytes.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace lumovol {

std::optional<std::string> read_file_bytes(const std::string& path) {
  // A directory opens as a stream, and its first read then throws from deep inside the
  // stream buffer: it is refused here, before it is opened.
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream all;
  all << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return all.str();
}

}  // namespace lumovol
