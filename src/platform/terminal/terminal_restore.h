// Giving the terminal back: on a normal exit, on a termination signal and on a crash.
#pragma once

namespace pc::terminal {

// Called once ncurses has the terminal: from now on every way out restores it.
void install_restore_handlers();
// Ends ncurses' hold on the terminal (cursor, modes, screen). Safe to call repeatedly.
void restore_terminal();

}  // namespace pc::terminal
