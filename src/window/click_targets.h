// What a click on the screen picks: the link or choice line at a cell, selected as the
// arrow keys would select it.
#pragma once

namespace lumo {

enum click_result_t {
  CLICK_MISSED,       // no link or choice line there: nothing changed
  CLICK_SELECTED,     // the one there is the selection now
  CLICK_ON_SELECTION  // the one there was the selection already
};

// A click at a screen row and column (from 0).
click_result_t select_at(int screen_row, int col);

}  // namespace lumo
