// --help and --version: what the program is and how to start it, answered on the
// host's standard output before the terminal is taken over.
#pragma once

#include <string>

namespace lumo {

// The answer to a command line that asks for "--help" or "--version" (an argument spelt
// exactly so, anywhere on the line; --help wins), or an empty text when it asks for
// neither. `edition` is "LUMO" or "ZO".
std::string info_option_answer(int argc, char** argv, const char* edition);

// Writes that answer to standard output. Returns -1 when there is none, else the exit
// status (0, or 1 when standard output could not take it): the program then ends
// without touching the terminal.
int answer_info_option(int argc, char** argv, const char* edition);

}  // namespace lumo
