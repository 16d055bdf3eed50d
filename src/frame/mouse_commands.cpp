// The wheel and the left button in the command loop.
#include "frame/mouse_commands.h"

#include "navigation/link_selection.h"
#include "window/click_targets.h"
#include "window/drawing.h"
#include "window/movement.h"
#include "window/window_geometry.h"

namespace lumo {

namespace {

constexpr int LINES_PER_NOTCH = 3;

}  // namespace

void wheel_cmd(int notches) {
  const int lines = (notches < 0 ? -notches : notches) * LINES_PER_NOTCH;
  for (int i = 0; i < lines; ++i) {
    if (notches < 0)
      scroll_back();
    else
      scroll_fwd();
  }
  // A selection scrolled out of the window is given up: Enter must not follow a line
  // the reader cannot see.
  const textpos selected = get_sel_pos();
  if (selected != 0 && !on_screen(selected)) set_sel_pos(0);
}

void click_cmd(int screen_row, int col) {
  if (select_at(screen_row, col) == CLICK_ON_SELECTION) select_cmd();
}

}  // namespace lumo
