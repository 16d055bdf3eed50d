// The screen writes built on the paced video writer: the attribute of each kind of
// text, text runs, one-row scrolls and attribute rectangles.
#pragma once

#include <cstdint>

#include "rules/text_codes.h"
#include "screen/screen_state.h"

namespace lumo {

// The last row of the document window; the message line lies below it. The window
// never moves its last row, so text on any lower row is message-line text.
inline constexpr int LAST_WINDOW_ROW = 23;
// The last column of every row; lines and messages are clipped there.
inline constexpr int LAST_SCREEN_COLUMN = rules::LAST_COLUMN;

std::uint8_t choose_attr(int row, text_kind_t kind);
void put_text(int row, int col, std::uint16_t count, const char* text, text_kind_t kind);
void scroll_lines(int top, int bottom, int down);
void paint_attr(int first_row, int first_col, int last_row, int last_col, std::uint8_t attr);

}  // namespace lumo
