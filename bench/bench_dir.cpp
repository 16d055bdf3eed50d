// The benchmarks' temporary working directory.
#include "bench_dir.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

namespace bench {

BenchDir::BenchDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lumo-bench-XXXXXX").string();
  // mkdtemp fills in the six X characters in place, so pattern then holds the real directory name.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
  path_ = pattern;
  previous_ = std::filesystem::current_path().string();
  std::filesystem::current_path(path_);
}

BenchDir::~BenchDir() {
  std::error_code ignored;
  // The directory is left before it is removed, and the error_code overloads keep filesystem
  // errors from throwing here.
  std::filesystem::current_path(previous_, ignored);
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace bench
