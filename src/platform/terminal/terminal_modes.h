// The terminal's own modes the reader changes for its run, and gives back on every way
// out: Alt sent as ESC and the key (xterm's meta-sends-escape), and mouse reports.
#pragma once

#include <string>

namespace pc::terminal {

// What turns the modes on and what gives them back, for a terminal whose description
// has `meta_on` as its meta-mode string (smm) and `mouse_key` as its mouse key string
// (kmous); either may be null.
//
// Alt: xterm sends Alt-x as the byte x | 80h (in UTF-8 as the character U+00F8) unless
// its meta-sends-escape mode is on; an eighth bit cannot be told from a typed letter of
// another code page, ESC and the key can. The mode is saved and restored (xterm's save
// and restore of private modes), so that a user's own setting survives.
std::string alt_escape_on(const char* meta_on);
std::string alt_escape_off(const char* meta_on);
// The mouse: button presses and the wheel, in the SGR form where the terminal has it
// (the older form else). Mouse modes are off in a terminal by default, so giving them
// back is turning them off.
bool terminal_has_mouse(const char* mouse_key);
std::string mouse_reports_on();
std::string mouse_reports_off();

// Turns on Alt as ESC for this terminal (ncurses must be up); from now on
// leave_terminal_modes gives it back.
void enter_terminal_modes();
// Turns mouse reports on, where the terminal has a mouse; false where it has none.
bool enter_mouse_mode();
// Gives back every mode entered. Async-signal-safe; safe to call repeatedly.
void leave_terminal_modes();

}  // namespace pc::terminal
