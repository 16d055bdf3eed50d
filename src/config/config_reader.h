// The line-oriented configuration file reader: lines, keywords, numbers, tokens (by the
// shared rules of rules/config_grammar.h), and the configuration's fatal reports.
#pragma once

#include <cstdint>

#include "platform/pc.h"

namespace lumo {

char* read_line(char* dest, pc::Stream* stream);
void cfg_open(const char* base_name);
// The next line that is not empty into cfg_line (cfg_p at its start); 0 at the end.
int cfg_next_line();
// The configuration's fatal reports: the end of the file where a line is needed, and a
// line without the keyword it needs (found: the line from where it was looked for).
[[noreturn]] void cfg_ends_early(int line);
[[noreturn]] void cfg_syntax_error(int line, const char* keyword, const char* found);
// The next line that is not empty, or the fatal report of the file's end.
void cfget();
int cfg_match(const char* keyword);
void cfg_expect(const char* keyword);
std::uint16_t cfg_number();
void cfg_token(char* dest);

}  // namespace lumo
