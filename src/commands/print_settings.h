// The print settings and the settings file "print.prm".
#pragma once

namespace lumo {

void squeeze_spaces(char* text);
char* match_key(char* line, const char* keyword);
// The settings of one print run: the defaults, then whatever "print.prm" sets.
void reset_print_settings();
void read_print_settings();
// Applies one squeezed line of "print.prm"; 1 when it named a known setting with a
// value that setting can hold.
int apply_print_setting(char* line);
// 1 when `name` is one of the printer devices, in any case, with an optional ':'. A
// setting stored as written ("lpt1x") may name none: that is an ordinary file.
int names_print_device(const char* name);

}  // namespace lumo
