// Printing the current document (F5, Shift-F5) on a DOS printer device.
#pragma once

#include <cstdint>

#include "platform/pc.h"

namespace lumo {

extern std::int16_t top_margin, bottom_margin, left_margin, lines_per_page;
extern char print_device[6];
extern std::uint16_t page_pause, no_ready_test, print_filter, page_lines;

void print_plain();
void print_full();
void print_doc();
int print_line(char* text, pc::Stream* out);
void page_line(pc::Stream* out);
void page_top(pc::Stream* out);
void page_bottom(pc::Stream* out);
void delay(long hundredths);
void squeeze_spaces(char* text);
char* match_key(char* line, const char* keyword);

// The settings of one print run: the defaults, then whatever "print.prm" sets.
void reset_print_settings();
void read_print_settings();
// Applies one squeezed line of "print.prm"; 1 when it named a known setting.
int apply_print_setting(char* line);
// 1 when `name` is one of the printer devices, in any case, with an optional ':'. A
// setting stored as written ("lpt1x") may name none: that is an ordinary file.
int names_print_device(const char* name);
// The count of page lines after which the bottom margin follows.
int page_body_end();

}  // namespace lumo
