// The text of a plain file and the targets of a bar index file's lines, read the
// reader's way.
#include "bar_index.h"

#include "screen_line.h"

namespace lumovol {
namespace {

constexpr char CTRL_Z = 0x1A;

// The line's own LF is white space too, but text_lines has taken it off: reaching the
// end of a line is where the skip carries on into the next.
bool is_white(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

bool ends_name(char c) { return c == ' ' || c == '\r' || c == '\0'; }

}  // namespace

bool is_bar_index_file(const std::string& bytes) { return !bytes.empty() && bytes[0] == '|'; }

std::string plain_file_text(std::string bytes) {
  while (!bytes.empty() && bytes.back() == CTRL_Z) bytes.pop_back();
  if (!is_bar_index_file(bytes)) return bytes;
  const auto lf = bytes.find('\n');
  return lf == std::string::npos ? std::string() : bytes.substr(lf + 1);
}

std::optional<std::string> bar_target(const std::vector<std::string>& lines, std::size_t i) {
  if (i >= lines.size() || !is_bar_line(lines[i])) return std::nullopt;
  std::size_t line = i, at = lines[i].find('|') + 1;
  for (;;) {
    while (at < lines[line].size() && is_white(lines[line][at])) ++at;
    if (at < lines[line].size()) break;
    // Past the last line (or at the end mark) the text has ended: no name.
    if (line + 1 >= lines.size()) return std::string();
    ++line;
    at = 0;
  }
  const std::string& l = lines[line];
  std::size_t end = at;
  while (end < l.size() && end - at < MAX_BAR_FILE_NAME && !ends_name(l[end])) ++end;
  return l.substr(at, end - at);
}

}  // namespace lumovol
