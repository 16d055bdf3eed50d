// Finding the letter labels of a document that shadow one another when typed.
#include "label_clashes.h"

#include <cctype>

namespace lumovol {

// Pairs each one-letter label with the first two-letter label that begins with the same letter,
// ignoring case, and then words the warning for such a pair. Which label comes first in the table
// decides which of them cannot be typed.
std::vector<LabelClash> label_clashes(const std::vector<std::string>& labels) {
  auto same_letter = [](char a, char b) {
    return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
  };
  std::vector<LabelClash> clashes;
  for (std::size_t one = 0; one < labels.size(); ++one) {
    if (labels[one].size() != 1) continue;
    for (std::size_t two = 0; two < labels.size(); ++two) {
      if (labels[two].size() != 2 || !same_letter(labels[two][0], labels[one][0])) continue;
      // The labels "AB", "A" give {1, 0, true}.
      clashes.push_back({one, two, two < one});
      // One clash per one-letter label is enough: with "A", "AB", "AC" only "AB" is reported.
      break;
    }
  }
  return clashes;
}

std::string label_clash_problem(const std::string& one, const std::string& two, bool two_letter_first,
                                const std::string& other_place) {
  const std::string advice = " cannot be typed; give the two labels different first letters";
  if (two_letter_first)
    return "label " + one + " is the first letter of label " + two + other_place + ", which comes first: typing " +
           one + " waits for a second letter, so " + one + advice;
  return "label " + one + " comes before label " + two + other_place + ", which begins with it: typing " + one +
         " follows " + one + " at once, so " + two + advice;
}

}  // namespace lumovol
