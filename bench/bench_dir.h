// A temporary working directory for one benchmark run: created and entered on
// construction, left and removed with its contents on destruction.
#pragma once

#include <string>

namespace bench {

class BenchDir {
 public:
  BenchDir();  // throws std::runtime_error when no directory can be made
  ~BenchDir();
  BenchDir(const BenchDir&) = delete;
  BenchDir& operator=(const BenchDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string previous_;
};

}  // namespace bench
