// The command line: options and the configuration name.
#pragma once

namespace lumo {

void do_option(const char* arg);
// Start-up step 2: the leading "-debug"/"-time" switches, then options and the
// configuration name in command-line order (argv[0] is the program).
void read_command_line(int argc, char** argv);

}  // namespace lumo
