// What the mouse does in the command loop: the wheel scrolls, a click selects the link or
// choice line under it and a click on the selection follows it. (A right click is F6,
// taken as that key by the loop.)
#pragma once

namespace lumo {

// Three lines a notch; less than 0 goes up.
void wheel_cmd(int notches);
void click_cmd(int screen_row, int col);

}  // namespace lumo
