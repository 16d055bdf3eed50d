// ncurses with its wide-character interface (cchar_t, add_wch).
#pragma once

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
