// Direct, paced writes into video memory, scrolling, attribute painting and the
// inline-code text writer scr_puts.
#pragma once

#include <cstddef>
#include <cstdint>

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

extern std::uint16_t screen_seg;  // 0 until first needed, then B000h or B800h
extern text_kind_t text_kind;
extern std::uint8_t char_class[256];
inline constexpr std::uint16_t burst_bytes = 400;
inline constexpr std::uint16_t trickle_bytes = 100;

std::uint8_t choose_attr(int row, text_kind_t kind);
void put_text(int row, int col, std::uint16_t count, const char* text, text_kind_t kind);
void write_cells(std::uint16_t seg, int row, int col, std::uint16_t count, const char* text,
                 std::uint8_t attr, int fast);
void write_attrs(std::uint16_t seg, int row, int col, std::uint16_t count, std::uint8_t attr,
                 int fast);
void move_cells(std::uint16_t dst_seg, std::uint16_t dst_off, std::uint16_t src_seg,
                std::uint16_t src_off, std::uint16_t count);
void scroll_lines(int top, int bottom, int down);
void paint_attr(int first_row, int first_col, int last_row, int last_col, std::uint8_t attr);
void highlight_area(int first_row, int first_col, int last_row, int last_col);
void unhighlight_area(int first_row, int first_col, int last_row, int last_col);
void scr_puts(const char* text);
void scr_putc(int c);
// scr_puts of at most `length` bytes of text that writes no cell right of column
// last_col; the window writes its document lines with it (last_col 79).
void scr_puts_clipped(const char* text, std::size_t length, int last_col);
void init_char_class();
void bar_end_on();
void bar_end_off();
int contains_before_end(int c, const char* text);

}  // namespace lumo
