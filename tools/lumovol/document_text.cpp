// Applies the reader's display codes to document text.
#include "document_text.h"

#include "rules/end_mark.h"
#include "rules/text_codes.h"

namespace lumovol {

std::vector<std::string> text_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // The end mark is tested only at line starts. A final LF adds no empty line: "a\n\nb\n" gives
  // "a", "" and "b".
  while (start < text.size()) {
    if (rules::starts_with_end_mark(reinterpret_cast<const std::uint8_t*>(text.data()) + start, text.size() - start))
      break;
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

rules::reference_result reference_numbers(const std::string& line, std::uint32_t* offset, std::uint16_t* volume) {
  // The rule takes a pointer without a length, so the LF that text_lines cut off is put back.
  const std::string in_buffer = line + '\n';
  return rules::reference_numbers(reinterpret_cast<const std::uint8_t*>(in_buffer.data()), offset, volume);
}

std::string shown_line(const std::string& line) {
  std::string cells;
  for (std::size_t i = 0; i < line.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(line[i]);
    if (c == 0 || c == '\r' || c == '\n') break;
    // Takes back the last cell, whatever put it there: "ab", backspace, "c" shows "ac".
    if (c == '\b') {
      if (!cells.empty()) cells.pop_back();
      continue;
    }
    // The byte after a backslash is kept as it is, past the other tests; a backslash ending the
    // line shows nothing.
    if (c == '\\' && i + 1 < line.size()) {
      cells += line[++i];
    } else if (rules::shows_as_blank(c)) {
      cells += ' ';
    } else if (c != '\\') {
      cells += static_cast<char>(c);
    }
  }
  while (!cells.empty() && cells.back() == ' ') cells.pop_back();
  return cells;
}

}  // namespace lumovol
