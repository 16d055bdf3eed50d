// Collects problems in the conventional "file:line: problem" form.
#include "diagnostics.h"

namespace lumovol {

std::string count_of(std::size_t n, const std::string& noun) {
  return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}

std::string Diagnostics::format(const std::string& file, int line, const std::string& what) {
  return line > 0 ? file + ":" + std::to_string(line) + ": " + what : file + ": " + what;
}

// Errors and warnings share one list, so they print in the order they were reported. Only errors
// raise the count, so a caller that takes its exit status from errors() still succeeds when there
// were nothing but warnings.
void Diagnostics::error(const std::string& file, int line, const std::string& problem) {
  lines_.push_back(format(file, line, problem));
  ++errors_;
}

void Diagnostics::warning(const std::string& file, int line, const std::string& problem) {
  lines_.push_back(format(file, line, "warning: " + problem));
}

void Diagnostics::print(std::ostream& out) const {
  for (const auto& l : lines_) out << l << '\n';
}

}  // namespace lumovol
