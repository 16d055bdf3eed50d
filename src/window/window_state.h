// The window's state: its view (geometry, the text positions of the lines it shows and
// the selection) and the paint of a link or a hit. The window's own files use these
// directly; other folders read win_view and go through the window's functions for the
// rest (get_top, get_home, get_sel_pos, set_sel_pos, restore_window_state, ...).
#pragma once

#include <cstdint>

#include "screen/screen_writer.h"
#include "store/text_buffers.h"

namespace lumo {

// The window as the reader leaves it: its geometry, the lines it shows and the
// selection, one value that a reading state takes and restore_window_state gives back.
struct window_view {
  std::int16_t win_top;     // screen row of the first scrolling row (below the title rows)
  std::int16_t win_bottom;  // screen row of the last window row; never changes
  std::int16_t win_used;    // rows of the window holding text, title rows included
  std::int16_t title_rows;  // the fixed title rows at the top of the window
  std::int16_t cur_row;     // write row, counted from win_top
  std::int16_t cur_col;     // write column
  // The first and last line shown in the scrolling rows, and the document's first line
  // below its title lines.
  textpos top_pos;
  textpos bottom_pos;
  textpos home_pos;
  // The selected line (line mode) or the line of the selected link (link mode), 0 for
  // none, and the link's column.
  textpos sel_pos;
  std::int16_t sel_col;
};

inline constexpr window_view initial_win_view = {0, LAST_WINDOW_ROW, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// The window; the geometry written by the window's geometry functions, the lines by
// them and set_home, the selection by the selection functions and set_sel_pos /
// set_sel_col; all of it put back from a reading state by restore_window_state (the
// history).
extern window_view win_view;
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
