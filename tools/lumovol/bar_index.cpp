// The text of a plain file and the targets of a bar index file's lines, read by the
// reader's rules.
#include "bar_index.h"

#include "rules/choice_lines.h"
#include "rules/text_codes.h"

namespace lumovol {

bool is_bar_index_file(const std::string& bytes) {
  return !bytes.empty() && rules::is_bar_index_start(static_cast<std::uint8_t>(bytes[0]));
}

std::string plain_file_text(std::string bytes) {
  while (!bytes.empty() && static_cast<std::uint8_t>(bytes.back()) == rules::CTRL_Z) bytes.pop_back();
  if (!is_bar_index_file(bytes)) return bytes;
  const auto lf = bytes.find('\n');
  return lf == std::string::npos ? std::string() : bytes.substr(lf + 1);
}

std::optional<std::string> bar_target(const std::vector<std::string>& lines, std::size_t i) {
  if (i >= lines.size()) return std::nullopt;
  // Each line with its LF, as the rules read it in the reader's buffer.
  std::string line = lines[i] + '\n';
  auto bytes = [&line] { return reinterpret_cast<const std::uint8_t*>(line.data()); };
  const std::uint8_t* p = rules::after_bar(bytes());
  if (p == nullptr) return std::nullopt;
  // At the end of a line the skip carries on into the next; past the last line (or at
  // the end mark) the text has ended: no name.
  for (p = rules::skip_bar_white(p); *p == '\n'; p = rules::skip_bar_white(bytes())) {
    if (++i >= lines.size()) return std::string();
    line = lines[i] + '\n';
  }
  return std::string(reinterpret_cast<const char*>(p), rules::bar_name_length(p));
}

}  // namespace lumovol
