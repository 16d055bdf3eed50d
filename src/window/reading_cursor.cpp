// The cursor during key waits: on the selection with the screen reader setting, else
// off but while typing.
#include "window/reading_cursor.h"

#include "links/document_loader.h"
#include "rules/choice_lines.h"
#include "screen/bios_services.h"
#include "screen/keyboard.h"
#include "screen/message_line.h"
#include "settings/settings_state.h"
#include "window/window_geometry.h"
#include "window/window_state.h"

namespace lumo {

namespace {

// The selected link or choice line, or the window's first scrolling row: as a screen
// row and column.
void selection_place(int* row, int* col) {
  const int sel_row = win_view.sel_pos != 0 ? screen_row_of(win_view.sel_pos) : -1;
  if (sel_row < 0) {
    *row = win_view.win_top;
    *col = 0;
  } else {
    *row = win_view.win_top + sel_row;
    *col = kind_has_choices() || hl_first < 0 ? rules::SELECTION_BAR_FIRST_COL : hl_first;
  }
}

}  // namespace

void place_reading_cursor() {
  if (screen_reader_cursor == 0) {
    show_cursor(0);
    return;
  }
  int row = 0, col = 0;
  if (hit_row >= 0) {
    row = win_view.win_top + hit_row;
    col = hit_col;
  } else {
    selection_place(&row, &col);
  }
  set_cursor(row, col);
  show_cursor(1);
}

void leave_reading_cursor() {
  hit_row = hit_col = -1;
  if (screen_reader_cursor != 0) msg_home();
}

void note_hit_place(int row, int col) {
  hit_row = static_cast<std::int16_t>(row);
  hit_col = static_cast<std::int16_t>(col);
}

std::uint16_t first_typed_key() {
  show_cursor(1);
  return get_key();
}

void end_typing() {
  if (screen_reader_cursor == 0) show_cursor(0);
}

}  // namespace lumo
