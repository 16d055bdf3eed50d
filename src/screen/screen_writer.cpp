// The screen's segment, found on first use, the attribute of each kind of text, and
// the writes built on the paced video writer: text runs, one-row scrolls, attribute
// rectangles.
#include "screen/screen_writer.h"

#include "platform/pc.h"
#include "screen/bios_services.h"
#include "screen/color_table.h"
#include "screen/paced_video.h"
#include "screen/screen_state.h"
#include "settings/settings_state.h"

namespace lumo {

namespace {

constexpr int ROW_BYTES = 160;
constexpr int LAST_CELL = 158;  // offset of column 79 within a row
const char blank_row[81] =
    "                                                                                ";

// The segment is found on first use, from the mode the adapter is in by then.
std::uint16_t video_segment() {
  if (screen_seg == 0) screen_seg = get_vmode() == 7 ? pc::MONO_SEG : pc::COLOR_SEG;
  return screen_seg;
}

std::uint16_t row_offset(int row, int col) {
  return static_cast<std::uint16_t>(row * ROW_BYTES + col);
}

}  // namespace

std::uint8_t choose_attr(int row, text_kind_t kind) {
  if (row > LAST_WINDOW_ROW) return attr_of(ATTR_BOTTOM_LINE);
  return kind == KIND_HIGHLIGHT ? attr_of(ATTR_HIGHLIGHT) : attr_of(ATTR_MAIN);
}

void put_text(int row, int col, std::uint16_t count, const char* text, text_kind_t kind) {
  const std::uint16_t seg = video_segment();
  write_cells(seg, row, col, count, text, choose_attr(row, kind), fast_video);
}

void scroll_lines(int top, int bottom, int down) {
  const std::uint16_t seg = video_segment();
  if (seg == pc::MONO_SEG) {
    bios_scroll_line(top, bottom, down);
    return;
  }
  if (bottom < top) return;  // an empty band: nothing to move, no row to free
  const auto count = static_cast<std::uint16_t>((bottom - top) * ROW_BYTES);
  if (down) {
    // Backwards from the last cell, so the overlapping rows are not overwritten early.
    move_cells(seg, row_offset(bottom, LAST_CELL), seg, row_offset(bottom - 1, LAST_CELL), count);
    put_text(top, 0, 80, blank_row, KIND_NORMAL);
    set_cursor(top, 0);
  } else {
    move_cells(seg, row_offset(top, 0), seg, row_offset(top + 1, 0), count);
    put_text(bottom, 0, 80, blank_row, KIND_NORMAL);
    set_cursor(bottom, 0);
  }
}

void paint_attr(int first_row, int first_col, int last_row, int last_col, std::uint8_t attr) {
  const std::uint16_t seg = video_segment();
  if (last_col < first_col) return;
  const auto count = static_cast<std::uint16_t>(last_col - first_col + 1);
  for (int row = first_row; row <= last_row; ++row)
    write_attrs(seg, row, first_col, count, attr, fast_video);
}

}  // namespace lumo
