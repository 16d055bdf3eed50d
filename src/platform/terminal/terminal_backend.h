// The terminal backend: the substitute PC shown in a real terminal through ncursesw.
#pragma once

namespace pc {

// Checks for a terminal of at least 80x25 on standard input and output (without one:
// a one-line error on stderr and exit status 2), takes over the terminal, installs the
// backend and resets the machine. Every way out of the process restores the terminal.
void start_terminal_machine();

}  // namespace pc
