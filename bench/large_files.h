// The large plain files of the benchmarks, generated into the working directory when
// the benchmarks start: mixed-length lines of words, now and then a line longer than a
// buffer, and one search word near the end (twice, for the repeated search).
#pragma once

#include <cstdint>
#include <string>

namespace bench {

inline constexpr const char* kLargeWord = "tangerine";

struct LargeFile {
  std::string name;             // as the reader opens it
  std::uint64_t bytes = 0;      // its size
  std::uint64_t word_at = 0;    // offset of the first line with kLargeWord (99.9 %)
  std::uint64_t again_at = 0;   // offset of the second one (99.95 %)
};

// Writes a file of `mebibytes` MiB (once per run) and describes it; false when it
// cannot be written.
bool write_large_file(int mebibytes, std::string* error);
const LargeFile& large_file(int mebibytes);

// Makes the large file current and shows its first page; false when it cannot be opened.
bool show_large_file(int mebibytes);

}  // namespace bench
