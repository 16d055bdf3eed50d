// Whether the reader uses the mouse: off unless -m or LUMO_MOUSE asks for it, since a
// terminal that reports the mouse no longer selects text with a plain drag.
#pragma once

namespace lumo {

// LUMO_MOUSE set to anything but "" or "0" turns the mouse on (before the command line).
void take_mouse_environment();
// The -m option.
void want_mouse();
// Resets the mouse driver when the mouse is wanted: from now on clicks and the wheel
// reach the command loop (where there is no mouse, nothing changes).
void start_mouse_if_wanted();

}  // namespace lumo
