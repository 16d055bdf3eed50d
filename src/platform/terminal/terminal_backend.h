// The terminal backend: the substitute PC shown in a real terminal through ncursesw.
#pragma once

namespace pc {

// Checks for a terminal on standard input and output (without one: a one-line error on
// stderr and exit status 2, nothing else touched), takes over the terminal, installs the
// backend and resets the machine. Every way out of the process restores the terminal;
// after an exit with a non-zero status the program's error output is repeated on the
// host's stderr. A terminal smaller than 80x25 shows a notice until it is made larger.
void start_terminal_machine();

}  // namespace pc
