// The document window (rows 0-23) and the message line (row 24).
#pragma once

#include <cstdint>

#include "store/text_buffers.h"

namespace lumo {

// The last column of every row; lines and messages are clipped there.
inline constexpr int LAST_SCREEN_COLUMN = 79;

struct win_state_t {
  std::int16_t win_top;
  std::int16_t win_bottom;
  std::int16_t win_used;
  std::int16_t title_rows;
  std::int16_t cur_row;
  std::int16_t cur_col;
};

extern win_state_t win_state;  // {0, 23, 0, 0, 0, 0} at start
extern textpos top_pos;
extern textpos bottom_pos;
extern textpos home_pos;
extern std::int16_t msg_empty;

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
void win_clear();
void win_scroll_up();
void win_scroll_down();
void msg_home();
void show_message(const char* text);
// Reads text typed on the message line, starting with `key` (already read), into
// buffer: echoed as typed, Backspace takes back the last character. Input ends with
// Enter or with the next key once size - 1 characters are held.
void read_typed_text(std::uint16_t key, char* buffer, int size);

}  // namespace lumo
