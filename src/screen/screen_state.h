// The screen's state: the video segment, the kind of text being written, the text
// writer's byte classes, the mode found at start, the colour table and the message line's "empty" flag. The screen's
// own files write these; other folders read them, and change them only through the
// screen's functions (bar_end_on/bar_end_off, set_color_word).
#pragma once

#include <array>
#include <cstdint>

#include "screen/color_table.h"

namespace lumo {

enum text_kind_t { KIND_NORMAL, KIND_HIGHLIGHT };

enum char_class_t {
  CLASS_PLAIN,
  CLASS_END,
  CLASS_BACKSPACE,
  CLASS_BLANK,
  CLASS_ESCAPE,
  CLASS_HIGHLIGHT_ON,
  CLASS_HIGHLIGHT_OFF
};

// 0 until first needed, then B000h or B800h; set by the screen writer on first use.
extern std::uint16_t screen_seg;
// Normal or highlighted text; switched by the text writer's '[' and ']' codes.
extern text_kind_t text_kind;
// The text writer's class of every byte value; set up by init_char_class at start,
// the '|' entry flipped by bar_end_on/bar_end_off as documents are loaded.
extern std::uint8_t char_class[256];
// The video mode found at start, put back at exit; written by screen_init.
extern std::uint8_t saved_vmode;
// The nine attribute words; the built-in colours until the colours file or the
// colours dialogue changes them.
extern std::array<std::uint16_t, COLOR_WORDS> color_table;
// 1 while the cursor is turned off (its scan lines), 0 while it shows; written by
// show_cursor, and back to 0 by set_vmode, as a mode set shows the cursor again.
extern std::uint8_t cursor_off;

// 1 when the program reset the mouse driver and it found a mouse; written by
// mouse_reset (screen/mouse.cpp).
extern std::uint16_t mouse_present;

// 1 while the message line shows no notice, so that showing the empty notice again
// draws nothing; written by show_message.
extern std::int16_t msg_empty;

// Puts every variable above back to its value at program start.
void reset_screen_state();

}  // namespace lumo
