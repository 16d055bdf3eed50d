// Which lines line mode can select in the current document, and the case-blind prefix
// test.
#include "links/text_conventions.h"

#include "links/document_loader.h"
#include "rules/choice_lines.h"

namespace lumo {

namespace {

char fold_case(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

int is_choice_line(textpos p) {
  if (p == 0) return 0;
  const std::uint8_t* text = line_text(p);
  if (text == nullptr) return 0;
  if (kind_is_bar_index()) return rules::is_bar_line(text);
  return rules::is_reference_line(text) || rules::is_colon_line(text);
}

int has_prefix_ci(const char* text, const char* prefix) {
  for (int i = 0; prefix[i] != '\0'; ++i) {
    if (fold_case(text[i]) != fold_case(prefix[i])) return 0;
  }
  return 1;
}

}  // namespace lumo
