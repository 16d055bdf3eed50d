// The line-oriented configuration file reader: lines, keywords, numbers, tokens.
#pragma once

#include <cstdint>

#include "platform/pc.h"

namespace lumo {

char* read_line(char* dest, pc::Stream* stream);
void cfg_open(const char* base_name);
void cfget();
int cfg_match(const char* keyword);
void cfg_expect(const char* keyword);
std::uint16_t cfg_number();
void cfg_token(char* dest);
char* cfg_string();

}  // namespace lumo
