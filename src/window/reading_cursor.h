// Where the cursor is while the reader waits for a key. Screen readers and braille
// displays follow the terminal's cursor, so with the screen reader setting it stands
// on what is selected: the search hit just found, else the selected link or choice
// line, else the window's first line; in a prompt, at the typing place. Without the
// setting the cursor is turned off except while a prompt takes typed text. Only the
// cursor's place and its showing change: the screen is the same either way.
#pragma once

#include <cstdint>

namespace lumo {

// Before the wait for a command key.
void place_reading_cursor();
// After it: the cursor back on the message line, where commands write.
void leave_reading_cursor();
// A search hit marked at (row from the window's top, column): the next wait for a
// command key puts the cursor there.
void note_hit_place(int row, int col);
// The first key of a prompt, the cursor shown at the typing place.
std::uint16_t first_typed_key();
// The prompt has taken its text.
void end_typing();

}  // namespace lumo
