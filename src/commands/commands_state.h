// The commands' state: the file name and line of a save, the colours dialogue's entry,
// and the search target with its last hit. Written by the commands themselves; nothing
// outside this folder changes them. A print run keeps its own (PrintJob, print_layout.h).
#pragma once

#include <cstdint>

#include "store/text_buffers.h"

namespace lumo {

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
