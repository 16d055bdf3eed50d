// The commands' state: the print settings of the current run, the file name and line
// of a save, the colours dialogue's entry, and the search target with its last hit.
// Written by the commands themselves; nothing outside this folder changes them.
#pragma once

#include <cstdint>

#include "store/text_buffers.h"

namespace lumo {

// Print settings: the defaults set by reset_print_settings, then whatever "print.prm"
// sets (read_print_settings), at the start of every print run.
extern std::int16_t top_margin, bottom_margin, left_margin, lines_per_page;
extern char print_device[6];
extern std::uint16_t page_pause, no_ready_test, print_filter;
// The lines printed on the current page; counted by page_line.
extern std::uint16_t page_lines;
// The file name typed for a save, and the document line being written (save_cmd).
extern char save_name[128];
extern char save_line[128];
// The colours dialogue's current entry (0-15); moved by the dialogue's keys.
extern int cur_setting;
// The search target as typed, empty at start, and the line of the last hit; 0: the
// next search starts from the first line. Written by search_cmd, search_doc and
// reset_search.
extern char search_target[65];
extern textpos search_pos;
// The phrase of the last library search (Shift-F7), empty at start; written by
// library_search_cmd.
extern char library_target[65];

// Puts every variable above back to its value at program start.
void reset_commands_state();

}  // namespace lumo
