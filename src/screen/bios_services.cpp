// The BIOS video and printer services: each operation is one interrupt call with the
// registers the BIOS expects, and returns what the BIOS answers.
#include "screen/bios_services.h"

#include "platform/pc.h"
#include "screen/color_table.h"
#include "screen/screen_state.h"
#include "screen/screen_writer.h"

namespace lumo {

namespace {

constexpr int VIDEO_INT = 0x10;
constexpr int PRINTER_INT = 0x17;
constexpr std::uint8_t LAST_COLUMN = 79;
constexpr std::uint8_t LAST_ROW = 24;

pc::Regs video_call(const pc::Regs& in) {
  pc::Regs out;
  pc::int86(VIDEO_INT, in, out);
  return out;
}

std::uint8_t low_byte(int value) { return static_cast<std::uint8_t>(value & 0xFF); }

// Functions 06h and 07h: scroll (or, with zero lines, clear) the window of full rows
// top..bottom from column `left`, filling with `attr`.
void scroll_window(std::uint8_t function, std::uint8_t lines, std::uint8_t attr, int top,
                   int left, int bottom) {
  pc::Regs in;
  in.ah = function;
  in.al = lines;
  in.bh = attr;
  in.ch = low_byte(top);
  in.cl = low_byte(left);
  in.dh = low_byte(bottom);
  in.dl = LAST_COLUMN;
  video_call(in);
}

}  // namespace

int printer_ready() {
  pc::Regs in, out;
  in.ah = 0x02;
  in.dh = 0;  // DX = 0: the first parallel printer
  in.dl = 0;
  pc::int86(PRINTER_INT, in, out);
  // Not busy and selected, with or without the acknowledge bit; anything else
  // (time-out, I/O error, out of paper, a lone acknowledge) means not ready.
  return out.ah == 0x90 || out.ah == 0x80 || out.ah == 0x10;
}

std::uint8_t get_vmode() {
  pc::Regs in;
  in.ah = 0x0F;
  return video_call(in).al;
}

void set_vmode(std::uint8_t mode) {
  pc::Regs in;
  in.ah = 0x00;
  in.al = mode;
  video_call(in);
  cursor_off = 0;
}

void set_vpage(std::uint8_t page) {
  pc::Regs in;
  in.ah = 0x05;
  in.al = page;
  video_call(in);
}

void set_border(std::uint8_t color) {
  pc::Regs in;
  in.ah = 0x0B;
  in.bh = 0;
  in.bl = color;
  video_call(in);
}

void get_cursor(int* row, int* col) {
  pc::Regs in;
  in.ah = 0x03;
  in.bh = 0;
  const pc::Regs out = video_call(in);
  *row = out.dh;
  *col = out.dl;
}

void set_cursor(int row, int col) {
  pc::Regs in;
  in.ah = 0x02;
  in.bh = 0;
  in.dh = low_byte(row);
  in.dl = low_byte(col);
  video_call(in);
}

void show_cursor(int on) {
  if ((on != 0) == (cursor_off == 0)) return;
  constexpr std::uint8_t SCAN_LINES_OFF = 0x20;
  pc::Regs in;
  in.ah = 0x01;
  // The mode's own scan lines when shown: a mode set gives them too.
  const bool mono = get_vmode() == 7;
  in.ch = on ? (mono ? 0x0B : 0x06) : SCAN_LINES_OFF;
  in.cl = on ? (mono ? 0x0C : 0x07) : 0x00;
  video_call(in);
  cursor_off = on ? 0 : 1;
}

void clear_lines(int top, int bottom) {
  scroll_window(0x07, 0, attr_of(ATTR_MAIN), top, 0, bottom);
}

// Always grey on black, whatever the colour table says: this is the screen the
// program starts on and leaves behind.
void clear_screen() { scroll_window(0x06, 0, 0x07, 0, 0, LAST_ROW); }

void clear_to_eol() {
  int row = 0, col = 0;
  get_cursor(&row, &col);
  scroll_window(0x06, 0, choose_attr(row, KIND_NORMAL), row, col, row);
}

void bios_scroll_line(int top, int bottom, int down) {
  scroll_window(down ? 0x07 : 0x06, 1, attr_of(ATTR_MAIN), top, 0, bottom);
}

}  // namespace lumo
