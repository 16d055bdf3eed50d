// A document's text as the reader shows it: lines up to the end mark, display codes
// applied (brackets and blank codes as blanks, escapes resolved, backspaces applied).
#pragma once

#include <string>
#include <vector>

namespace lumovol {

// The lines of the text, up to the end mark (".Q" or "/q" at a line start), each
// without its line end. A line's shown part stops at its first NUL, CR or LF.
std::vector<std::string> text_lines(const std::string& text);
// One line as the screen shows it, in code page 437 bytes, trailing blanks removed.
std::string shown_line(const std::string& line);

}  // namespace lumovol
