// A document's text as the reader shows it: lines up to the end mark, display codes
// applied (brackets and blank codes as blanks, escapes resolved, backspaces applied).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rules/choice_lines.h"

namespace lumovol {

// The lines of the text, up to the end mark (".Q" or "/q" at a line start), each
// without its line end. A line's shown part stops at its first NUL, CR or LF.
std::vector<std::string> text_lines(const std::string& text);
// The record offset and volume number a reference line (without its LF) leads to, by
// the reader's rule (rules/choice_lines.h).
rules::reference_result reference_numbers(const std::string& line, std::uint32_t* offset, std::uint16_t* volume);
// One line as the screen shows it, in code page 437 bytes, trailing blanks removed.
std::string shown_line(const std::string& line);

}  // namespace lumovol
