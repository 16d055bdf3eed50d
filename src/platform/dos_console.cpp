// The DOS console's output: characters written at the cursor of the active page as
// the BIOS teletype does, keeping the attribute already in the cell.
#include <cstring>

#include "platform/machine.h"

namespace pc::detail {

namespace {

// The whole page moves up one row; the new bottom row is blank in attribute 07h.
void scroll_page_up(std::uint8_t* page) {
  std::memmove(page, page + 160, static_cast<std::size_t>(ROWS - 1) * 160);
  for (int col = 0; col < COLUMNS; ++col) {
    page[(ROWS - 1) * 160 + col * 2] = ' ';
    page[(ROWS - 1) * 160 + col * 2 + 1] = BLANK_ATTR;
  }
}

void next_row(std::uint8_t* page, Cursor& cursor) {
  if (cursor.row >= ROWS - 1) {
    cursor.row = ROWS - 1;
    scroll_page_up(page);
  } else {
    ++cursor.row;
  }
}

}  // namespace

void console_put(std::uint8_t c) {
  Machine& m = machine();
  std::uint8_t* page = active_page_memory();
  Cursor& cursor = m.cursors[m.page];
  // A cursor that a program parked off the screen is brought back before writing.
  if (cursor.row >= ROWS) cursor.row = ROWS - 1;
  if (cursor.col >= COLUMNS) cursor.col = COLUMNS - 1;
  switch (c) {
    case '\a':
      if (m.backend) m.backend->bell();
      return;
    case '\b':
      if (cursor.col > 0) --cursor.col;
      return;
    case '\r':
      cursor.col = 0;
      return;
    case '\n':
      next_row(page, cursor);
      return;
    default:
      break;
  }
  page[cursor.row * 160 + cursor.col * 2] = c;
  if (++cursor.col >= COLUMNS) {
    cursor.col = 0;
    next_row(page, cursor);
  }
}

}  // namespace pc::detail
