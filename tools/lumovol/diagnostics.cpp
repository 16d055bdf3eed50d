// Collects problems in the conventional "file:line: problem" form.
#include "diagnostics.h"

#include <algorithm>
#include <numeric>

namespace lumovol {

std::string count_of(std::size_t n, const std::string& noun) {
  return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}

std::string Diagnostics::format(const std::string& file, int line, const std::string& what) {
  return line > 0 ? file + ":" + std::to_string(line) + ": " + what : file + ": " + what;
}

void Diagnostics::add(const std::string& file, int line, std::string text) {
  // Both vectors grow together here, so index i means the same problem in each; order_by_place
  // relies on that.
  lines_.push_back(std::move(text));
  places_.push_back({file, line});
}

void Diagnostics::error(const std::string& file, int line, const std::string& problem) {
  add(file, line, format(file, line, problem));
  // Only errors are counted. warnings() is the number of lines less this count, so a warning must
  // add its line and leave errors_ alone.
  ++errors_;
}

void Diagnostics::warning(const std::string& file, int line, const std::string& problem) {
  add(file, line, format(file, line, "warning: " + problem));
}

void Diagnostics::order_by_place(const std::vector<std::string>& files) {
  // A file outside the list gets (-1, 0), below the (0, line) of the first listed file; all such
  // problems share that key, so the stable sort keeps them as found.
  auto key = [&](const Place& p) {
    const auto file = std::find(files.begin(), files.end(), p.file);
    if (file == files.end()) return std::pair<long, int>(-1, 0);
    return std::pair<long, int>(file - files.begin(), p.line);
  };
  // Sorts indices, because the comparison reads places_ and both vectors must then take the same
  // order.
  std::vector<std::size_t> order(lines_.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return key(places_[a]) < key(places_[b]); });
  std::vector<std::string> lines;
  std::vector<Place> places;
  for (std::size_t i : order) {
    lines.push_back(std::move(lines_[i]));
    places.push_back(std::move(places_[i]));
  }
  lines_ = std::move(lines);
  places_ = std::move(places);
}

void Diagnostics::print(std::ostream& out) const {
  for (const auto& l : lines_) out << l << '\n';
}

}  // namespace lumovol
