// Reading the targets of reference lines and bar lines, never past the line's end.
#include "links/choice_targets.h"

#include "rules/choice_lines.h"

namespace lumo {

reference_result reference_target(const std::uint8_t* line, docid_t* out, std::uint32_t* landing) {
  std::uint32_t offset = 0;
  std::uint16_t volume = 0;
  const reference_result result = rules::reference_numbers(line, &offset, &volume, landing);
  if (result == REF_OK) *out = make_volume_docid(volume, offset);
  return result;
}

int bar_target_name(textpos line, char name[63]) {
  const std::uint8_t* p = rules::after_bar(line_text(line));
  if (p == nullptr) return 0;
  // A line ends at its LF, which a buffer always holds, so the skip stops there
  // and goes on at the start of the next line of the text.
  for (p = rules::skip_bar_white(p); *p == '\n'; p = rules::skip_bar_white(line_text(line))) {
    line = next_line(line);
    if (!line) {
      name[0] = '\0';
      return 1;
    }
  }
  const std::size_t n = rules::bar_name_length(p);
  for (std::size_t i = 0; i < n; ++i) name[i] = static_cast<char>(p[i]);
  name[n] = '\0';
  return 1;
}

}  // namespace lumo
