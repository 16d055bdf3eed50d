// Letter labels of one document that cannot both be typed: a one-letter label A and a
// two-letter label AB, since typing A follows the first label in the table that begins
// with it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace lumovol {

struct LabelClash {
  std::size_t one_letter;  // indices into the labels given
  std::size_t two_letter;
  bool two_letter_first;   // then the one-letter label cannot be typed, else the other
};

// `labels` in table order, "" for an entry that is no letter label (a key link).
std::vector<LabelClash> label_clashes(const std::vector<std::string>& labels);

// The warning for a clash; `other_place` says where the other label is (" (line 4)"), or "".
std::string label_clash_problem(const std::string& one, const std::string& two, bool two_letter_first,
                                const std::string& other_place);

}  // namespace lumovol
