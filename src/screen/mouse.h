// The mouse as the reader asks the mouse driver (interrupt 33h) for it, and the wait for
// a key or the mouse in between.
#pragma once

namespace lumo {

struct mouse_action_t {
  enum kind_t { KEY, LEFT_CLICK, RIGHT_CLICK, WHEEL };
  kind_t kind = KEY;
  int row = 0, col = 0;  // the cell of a click
  int notches = 0;       // the wheel: less than 0 up, more than 0 down
};

// Resets the driver; 1 (and mouse_present set) when it found a mouse.
int mouse_reset();
// Waits until a key is waiting (KEY: the key is left for get_key) or the mouse was
// clicked or its wheel turned, idling meanwhile. What the mouse did before the wait
// (while a command ran or a prompt waited) is dropped, as typed-ahead keys are.
mouse_action_t wait_key_or_mouse();

}  // namespace lumo
