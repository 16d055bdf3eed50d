// Applies the reader's display codes to document text.
#include "document_text.h"

namespace lumovol {

std::vector<std::string> text_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    // The test runs only at a line start, and the mark's own line is not returned. A '.' or '/' as
    // the very last byte is ordinary text.
    if ((text[start] == '.' || text[start] == '/') && start + 1 < text.size() &&
        (text[start + 1] == 'Q' || text[start + 1] == 'q'))
      break;
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    // Without a final newline this passes the size and ends the loop; "a\n" gives one line,
    // "a\n\nb" three.
    start = end + 1;
  }
  return lines;
}

std::string shown_line(const std::string& line) {
  std::string cells;
  for (std::size_t i = 0; i < line.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(line[i]);
    if (c == 0 || c == '\r' || c == '\n') break;
    if (c == '\b') {
      if (!cells.empty()) cells.pop_back();
      continue;
    }
    // The escaped byte is copied untested, so "\[" shows a bracket; a backslash ending the line is
    // dropped.
    if (c == '\\' && i + 1 < line.size()) {
      cells += line[++i];
    } else if (c == '[' || c == ']' || c == 0x1E || c == 0xFA) {
      cells += ' ';
    } else if (c != '\\') {
      cells += static_cast<char>(c);
    }
  }
  while (!cells.empty() && cells.back() == ' ') cells.pop_back();
  return cells;
}

}  // namespace lumovol
