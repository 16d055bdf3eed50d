// The document window (rows 0-23): its geometry, the lines it shows, writing and
// scrolling document lines.
#pragma once

#include <cstdint>

#include "store/text_buffers.h"
#include "window/window_state.h"

namespace lumo {

void set_title_rows(int n);
void set_home(textpos p);
textpos get_home();
textpos get_top();
textpos get_bottom();
int get_cur_row();
int rows_left();
void win_goto(int row, int col);
int screen_row_of(textpos p);
int on_screen(textpos p);
int at_home();
int at_end();
void put_doc_line(const std::uint8_t* text, textpos p);
// Draws the document line at p on its row.
void show_line(textpos p);
void win_clear();
void win_scroll_up();
void win_scroll_down();
// Shows a saved view again: the window is cleared and the document's title lines
// drawn into the saved title rows, then the saved view is back in force, its lines and
// selection with it, for the caller to draw the page and paint the selection.
void restore_window_state(const window_view& saved);

}  // namespace lumo
