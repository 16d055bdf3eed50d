// Readable names for the cases of parameterised suites: GoogleTest takes letters,
// digits and '_' only, so other characters of a text are dropped.
#pragma once

#include <cctype>
#include <string>

namespace testing_support {

inline std::string case_name(const std::string& text) {
  std::string name;
  for (unsigned char c : text)
    if (std::isalnum(c) || c == '_') name += static_cast<char>(c);
  return name;
}

// For suites whose parameter is the text itself: ::testing::Values("LUMO", "ZO").
struct TextCaseName {
  template <typename Info>
  std::string operator()(const Info& info) const {
    return case_name(info.param);
  }
};

}  // namespace testing_support
