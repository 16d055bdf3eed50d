// Interrupt 10h: video mode, display page, border, cursor, and window scrolling on
// the active page of the displayed segment.
#include <algorithm>
#include <cstring>

#include "platform/machine.h"

namespace pc::detail {

namespace {

void fill_blank(std::array<std::uint8_t, VIDEO_BYTES>& mem) { mem = blank_segment(); }

// A colour adapter shows the text modes 0-3 (and 7, as later colour adapters can);
// a monochrome adapter knows only mode 7.
bool mode_takes(const Machine& m, std::uint8_t mode) {
  if (m.config.adapter == Adapter::mono) return mode == 7;
  return mode <= 3 || mode == 7;
}

// Bit 7 of the mode number asks the BIOS to keep video memory as it is.
void set_mode(Machine& m, std::uint8_t requested) {
  const std::uint8_t mode = requested & 0x7F;
  if (!mode_takes(m, mode)) return;
  m.mode = mode;
  m.page = 0;
  m.cursors = {};
  m.cursor_shape_set = false;
  if (!(requested & 0x80)) fill_blank(mode == 7 ? m.mono_memory : m.color_memory);
}

int columns_of(std::uint8_t mode) { return mode <= 1 ? 40 : COLUMNS; }

int page_count(const Machine& m) { return m.mode == 7 ? 1 : PAGES; }

// A row's worth of blank cells in one attribute, copied into each row that is blanked.
struct blank_row {
  std::uint8_t bytes[COLUMNS * 2];

  explicit blank_row(std::uint8_t attr) {
    for (int col = 0; col < COLUMNS; ++col) {
      bytes[col * 2] = ' ';
      bytes[col * 2 + 1] = attr;
    }
  }

  void put(std::uint8_t* page, int row, int left, int right) const {
    std::memcpy(page + row * 160 + left * 2, bytes, static_cast<std::size_t>(right - left + 1) * 2);
  }
};

void copy_row_part(std::uint8_t* page, int to_row, int from_row, int left, int right) {
  std::memmove(page + to_row * 160 + left * 2, page + from_row * 160 + left * 2,
               static_cast<std::size_t>(right - left + 1) * 2);
}

// Functions 06h (up) and 07h (down): the window's rows move by `lines`, the freed rows
// are blanked in `attr`; 0 lines, or as many as the window is high, clears it.
void scroll_window(const Regs& in, bool up) {
  const int top = in.ch, left = in.cl;
  const int bottom = std::min<int>(in.dh, ROWS - 1);
  const int right = std::min<int>(in.dl, COLUMNS - 1);
  if (top > bottom || left > right) return;
  const int height = bottom - top + 1;
  const int lines = (in.al == 0 || in.al >= height) ? height : in.al;
  std::uint8_t* page = active_page_memory();
  const blank_row blanks(in.bh);
  if (up) {
    for (int row = top; row + lines <= bottom; ++row) copy_row_part(page, row, row + lines, left, right);
    for (int row = bottom - lines + 1; row <= bottom; ++row) blanks.put(page, row, left, right);
  } else {
    for (int row = bottom; row - lines >= top; --row) copy_row_part(page, row, row - lines, left, right);
    for (int row = top; row < top + lines; ++row) blanks.put(page, row, left, right);
  }
}

}  // namespace

void reset_video(Machine& m) {
  fill_blank(m.color_memory);
  fill_blank(m.mono_memory);
  m.mode = m.config.adapter == Adapter::mono ? 7 : m.config.initial_mode;
  m.page = 0;
  m.border = 0;
  m.cursors = {};
  m.cursor_shape_set = false;
}

void video_bios(const Regs& in, Regs& out) {
  Machine& m = machine();
  switch (in.ah) {
    case 0x00:
      set_mode(m, in.al);
      break;
    case 0x01:
      m.cursor_shape_set = true;
      m.cursor_start = in.ch;
      m.cursor_end = in.cl;
      break;
    case 0x02:
      if (in.bh < PAGES) m.cursors[in.bh] = {in.dh, in.dl};
      break;
    case 0x03: {
      const Cursor c = in.bh < PAGES ? m.cursors[in.bh] : Cursor{};
      out.dh = c.row;
      out.dl = c.col;
      // The cursor's scan lines: as set, else as after a mode set.
      out.ch = m.cursor_shape_set ? m.cursor_start : m.mode == 7 ? 0x0B : 0x06;
      out.cl = m.cursor_shape_set ? m.cursor_end : m.mode == 7 ? 0x0C : 0x07;
      break;
    }
    case 0x05:
      if (in.al < page_count(m)) m.page = in.al;
      break;
    case 0x06:
    case 0x07:
      scroll_window(in, in.ah == 0x06);
      break;
    case 0x0B:
      if (in.bh == 0) m.border = in.bl;
      break;
    case 0x0F:
      out.al = m.mode;
      out.ah = static_cast<std::uint8_t>(columns_of(m.mode));
      out.bh = m.page;
      break;
    default:
      break;
  }
}

}  // namespace pc::detail
