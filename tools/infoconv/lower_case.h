// Names compared without regard to case: manuals, codings, volume stems.
#pragma once

#include <algorithm>
#include <cctype>
#include <string>

namespace infoconv {

inline std::string lower_case(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace infoconv
