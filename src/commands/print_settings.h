// The print settings and the settings file "print.prm".
#pragma once

#include <cstdint>

namespace lumo {

// The settings of one print run, at their defaults until "print.prm" sets them.
struct PrintSettings {
  std::int16_t top_margin = 0;
  std::int16_t bottom_margin = 10;
  std::int16_t left_margin = 0;
  std::int16_t lines_per_page = 66;
  char print_device[6] = "prn";  // as written, up to five characters
  std::uint16_t page_pause = 0;
  std::uint16_t no_ready_test = 0;
};

void squeeze_spaces(char* text);
char* match_key(char* line, const char* keyword);
// The settings of one print run: the defaults, then whatever "print.prm" sets.
PrintSettings read_print_settings();
// Applies one squeezed line of "print.prm" to `settings`; 1 when it named a known
// setting with a value that setting can hold.
int apply_print_setting(char* line, PrintSettings& settings);
// 1 when `name` is one of the printer devices, in any case, with an optional ':'. A
// setting stored as written ("lpt1x") may name none: that is an ordinary file.
int names_print_device(const char* name);

}  // namespace lumo
