// The message line, row 24: one notice at a time from column 1, "F1-HELP" at its
// right end.
#include "screen/message_line.h"

#include <cstring>

#include "screen/bios_services.h"
#include "screen/screen_state.h"
#include "screen/screen_writer.h"
#include "screen/text_writer.h"

namespace lumo {

namespace {
constexpr int MESSAGE_ROW = 24;
constexpr const char* HELP_MARK = "F1-HELP";
}  // namespace

void msg_home() {
  set_cursor(MESSAGE_ROW, 0);
  scr_puts(" ");
}

void show_message(const char* text) {
  if (text == nullptr) text = "";
  const bool empty = text[0] == 0;
  if (!(empty && msg_empty)) {
    msg_home();
    clear_to_eol();
    set_cursor(MESSAGE_ROW, LAST_SCREEN_COLUMN - static_cast<int>(std::strlen(HELP_MARK)));
    scr_puts(HELP_MARK);
    msg_home();
    // A long message may cover "F1-HELP" but never runs past the end of the row.
    scr_puts_clipped(text, std::strlen(text), LAST_SCREEN_COLUMN);
  }
  msg_empty = empty ? 1 : 0;
}

}  // namespace lumo
