// The video set-up at start, its undoing at exit, and the border colour.
#include "screen/screen_setup.h"

#include "platform/pc.h"
#include "screen/bios_services.h"
#include "screen/char_classes.h"
#include "screen/color_table.h"
#include "screen/screen_state.h"

namespace lumo {

namespace {
constexpr std::uint8_t COLOR_TEXT_MODE = 3;  // 80 x 25 colour text
}

void screen_init() {
  init_char_class();
  saved_vmode = get_vmode();
  set_vmode(COLOR_TEXT_MODE);
  // A monochrome adapter keeps mode 7; its page and border are then left alone.
  if (get_vmode() == COLOR_TEXT_MODE) {
    set_vpage(0);
    apply_border();
  }
}

void screen_restore() {
  if (get_vmode() != saved_vmode) set_vmode(saved_vmode);
}

void apply_border() { set_border(attr_of(BORDER_COLOR)); }

}  // namespace lumo
