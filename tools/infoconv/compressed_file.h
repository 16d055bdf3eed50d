// Reading a manual's file whole: plain, or compressed with gzip, xz or bzip2 (told by
// its first bytes, not its name), never more than a given number of bytes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace infoconv {

struct FileBytes {
  std::string bytes;
  bool cut = false;  // the file (decompressed) went on past the limit
};

// The file's bytes, decompressed; nothing when it cannot be opened or is no regular
// file (*error says why). Damaged compressed data gives what came out before the damage
// and *error says so.
std::optional<FileBytes> read_info_file(const std::string& path, std::size_t max_bytes,
                                        std::string* error);

// The same for bytes already in memory (a compressed subfile given by a test); bytes
// handed over whole are kept as they are when they are no compressed data.
FileBytes decompress_bytes(const std::string& raw, std::size_t max_bytes, std::string* error);
FileBytes decompress_bytes(std::string&& raw, std::size_t max_bytes, std::string* error);

}  // namespace infoconv
