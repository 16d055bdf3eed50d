// The window's state: its geometry record, the text positions of the lines it shows,
// and the selection. The window's own files use these
// directly; other folders read win_state and go through the window's functions for the
// rest (get_top, get_home, get_sel_pos, set_sel_pos, restore_window_state, ...).
#pragma once

#include <cstdint>

#include "screen/screen_writer.h"
#include "store/text_buffers.h"

namespace lumo {

struct win_state_t {
  std::int16_t win_top;     // screen row of the first scrolling row (below the title rows)
  std::int16_t win_bottom;  // screen row of the last window row; never changes
  std::int16_t win_used;    // rows of the window holding text, title rows included
  std::int16_t title_rows;  // the fixed title rows at the top of the window
  std::int16_t cur_row;     // write row, counted from win_top
  std::int16_t cur_col;     // write column
};

inline constexpr win_state_t initial_win_state = {0, LAST_WINDOW_ROW, 0, 0, 0, 0};

// The geometry; written by the window's geometry functions, and put back from a
// reading state by restore_window_state (the history).
extern win_state_t win_state;
// The first and last line shown in the scrolling rows, and the document's first line
// below its title lines; written by the geometry functions and set_home.
extern textpos top_pos;
extern textpos bottom_pos;
extern textpos home_pos;
// The selected line (line mode) or the line of the selected link (link mode), 0 for
// none, and the link's column; written by the selection functions and set_sel_pos /
// set_sel_col.
extern textpos sel_pos;
extern std::int16_t sel_col;
// The first and last column painted for the selected link; -1 once unhighlight_link
// has taken the paint away. Written by highlight_link and unhighlight_link.
extern std::int16_t hl_first;
extern std::int16_t hl_last;
// Where a search marked its hit (row from win_top, column), -1 when no hit waits for
// the cursor; written by note_hit_place and leave_reading_cursor.
extern std::int16_t hit_row;
extern std::int16_t hit_col;

// Puts every variable above back to its value at program start.
void reset_window_state();

}  // namespace lumo
