// Problems found while reading sources or volumes, as "file:line: problem" lines.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace lumovol {

// "1 document", "3 documents": a count with its noun in the right number.
std::string count_of(std::size_t n, const std::string& noun);

class Diagnostics {
 public:
  void error(const std::string& file, int line, const std::string& problem);
  void warning(const std::string& file, int line, const std::string& problem);
  // A problem without a line (line 0 prints as "file: problem").
  void error(const std::string& file, const std::string& problem) { error(file, 0, problem); }
  void warning(const std::string& file, const std::string& problem) { warning(file, 0, problem); }

  // Puts the problems of `files` in the order of those files and of their lines; the
  // problems of other files (a configuration) come first, as they were found.
  void order_by_place(const std::vector<std::string>& files);

  int errors() const { return errors_; }
  int warnings() const { return static_cast<int>(lines_.size()) - errors_; }
  const std::vector<std::string>& lines() const { return lines_; }
  void print(std::ostream& out) const;

 private:
  static std::string format(const std::string& file, int line, const std::string& what);
  struct Place {
    std::string file;
    int line;
  };
  void add(const std::string& file, int line, std::string text);
  std::vector<std::string> lines_;
  std::vector<Place> places_;  // of lines_, one for one
  int errors_ = 0;
};

}  // namespace lumovol
