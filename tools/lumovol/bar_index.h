// Bar index files as the reader reads them: the text it holds of a plain file, and the
// file each bar line names. `lumovol check` and the web edition both read them here.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace lumovol {

// A plain file whose first byte is '|' is a bar index file.
bool is_bar_index_file(const std::string& bytes);

// The text the reader holds of a plain file: trailing Ctrl-Z bytes are padding, and a bar
// index file's first line (its mark) is not part of the text.
std::string plain_file_text(std::string bytes);

// The file that line i of a bar index file's text (its text_lines) names, as the reader
// takes it: after the line's first '|', white space (blank, tab, CR, LF, VT, FF) is
// skipped, on into the following lines if need be; the name runs to the first blank, CR
// or line end (or NUL, which ends the reader's copy), at most 62 bytes. Nothing for a line
// that is not a bar line; an empty name when only white space follows to the text's end.
std::optional<std::string> bar_target(const std::vector<std::string>& lines, std::size_t i);

}  // namespace lumovol
