// The terminal backend: the substitute PC shown in a real terminal through ncursesw.
#pragma once

#include <string>

namespace pc {

// Checks for a terminal on standard input and output (without one: a one-line error on
// stderr and exit status 2, nothing else touched), takes over the terminal, installs the
// backend and resets the machine. Every way out of the process restores the terminal;
// after an exit with a non-zero status the program's error output is repeated on the
// host's stderr. A terminal smaller than 80x25 shows a notice until it is made larger.
void start_terminal_machine();

// Input that gave no key (a control sequence from its ESC on, a terminfo key name the
// PC has no key for, "U+XXXX" for a character outside its set) is dropped; a handler
// set here sees each piece first, as it arrives, and the screen is drawn again after
// it (lumokeys shows them raw). Null: none.
using UndecodedInputHandler = void (*)(const std::string& raw);
void set_undecoded_input_handler(UndecodedInputHandler handler);

}  // namespace pc
