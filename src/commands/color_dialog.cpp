// The colour dialogue: named settings stepped through on the message line, each
// change shown on the screen at once, saved to the colours file with F10.
#include "commands/color_dialog.h"

#include "commands/color_settings.h"
#include "commands/commands_state.h"
#include "screen/color_table.h"
#include "screen/keyboard.h"
#include "screen/keys.h"
#include "screen/message_line.h"
#include "screen/notices.h"
#include "screen/screen_setup.h"
#include "screen/screen_state.h"
#include "screen/screen_writer.h"
#include "window/paging.h"
#include "window/window_geometry.h"

namespace lumo {

namespace {

constexpr int SETTINGS = 16;

struct color_setting {
  const char* text;
  bool offered;
};

constexpr color_setting settings[SETTINGS] = {
    {"set main foreground color", true},
    {"set main background color", true},
    {"set highlight foreground color", true},
    {"set highlight background color", true},
    {"set help foreground color", false},
    {"set help background color", false},
    {"set border color", true},
    {"set main border background color", false},
    {"set help border foreground color", false},
    {"set help border background color", false},
    {"set top line foreground color", false},
    {"set top line background color", false},
    {"set bottom line foreground color", true},
    {"set bottom line background color", true},
    {"set cursor select foreground color", true},
    {"set cursor select background color", true},
};

// The offered entry next to the current one, going round the cycle 0..15.
int neighbour_setting(int entry, int step) {
  do {
    entry = (entry + step + SETTINGS) % SETTINGS;
  } while (!settings[entry].offered);
  return entry;
}

void change_setting(int step) {
  const std::size_t index = static_cast<std::size_t>(cur_setting / 2);
  set_color_word(index, stepped_color(color_table[index], cur_setting, step));
  colrset(cur_setting);
}

// Saves the table; the user hears whether the colours file could be written.
void save_settings() {
  if (save_colors())
    show_message("Color settings saved.");
  else
    show_message("Can't save color settings.");
}

}  // namespace

void show_setting(int entry) {
  cur_setting = entry;
  show_message(settings[entry].text);
}

void colrset(int entry) {
  if (entry < 0 || entry >= SETTINGS) {
    show_message("colrset: internal error");
    return;
  }
  switch (static_cast<color_word>(entry / 2)) {
    case ATTR_MAIN:
    case ATTR_HIGHLIGHT:
    case ATTR_SELECT:
      key_home();
      break;
    case BORDER_COLOR:
      apply_border();
      break;
    case ATTR_TOP_LINE:
      paint_attr(0, 0, 0, LAST_SCREEN_COLUMN, attr_of(ATTR_TOP_LINE));
      break;
    case ATTR_BOTTOM_LINE:
      paint_attr(24, 0, 24, LAST_SCREEN_COLUMN, attr_of(ATTR_BOTTOM_LINE));
      break;
    default:  // the help colours have nothing on the screen to repaint
      break;
  }
}

void color_dialog() {
  show_setting(0);
  for (;;) {
    switch (get_key()) {
      case KEY_UP:
        show_setting(neighbour_setting(cur_setting, -1));
        break;
      case KEY_DOWN:
        show_setting(neighbour_setting(cur_setting, +1));
        break;
      case KEY_LEFT:
        change_setting(-1);
        break;
      case KEY_RIGHT:
        change_setting(+1);
        break;
      case KEY_F10:
        save_settings();
        return;
      case KEY_ESC:
      case KEY_F9:
        show_message("");
        return;
      default:
        invalid_key();
        break;
    }
  }
}

}  // namespace lumo
