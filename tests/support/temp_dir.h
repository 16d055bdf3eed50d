// A fresh temporary directory that becomes the working directory for one test.
#pragma once

#include <string>

namespace testing_support {

class TempDir {
 public:
  TempDir();   // creates the directory and changes into it
  ~TempDir();  // changes back and removes it with its contents
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string previous_;
};

// Whole-file helpers for fixtures and assertions (host paths, binary).
void write_file(const std::string& path, const std::string& bytes);
std::string read_file(const std::string& path);
bool file_exists(const std::string& path);

}  // namespace testing_support
