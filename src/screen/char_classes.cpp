// The text writer's class of every byte value: which bytes end a text, step back,
// show as blanks, escape the next byte or switch the highlight.
#include "screen/char_classes.h"

#include "screen/screen_state.h"

namespace lumo {

namespace {
constexpr unsigned char VERTICAL_BAR = 0x7C;
}

void init_char_class() {
  for (auto& c : char_class) c = CLASS_PLAIN;
  char_class[0x00] = CLASS_END;
  char_class[0x0A] = CLASS_END;
  char_class[0x0D] = CLASS_END;
  char_class[0x08] = CLASS_BACKSPACE;
  char_class[0x1E] = CLASS_BLANK;
  char_class[0xFA] = CLASS_BLANK;
  char_class[0x5C] = CLASS_ESCAPE;
  char_class[0x5B] = CLASS_HIGHLIGHT_ON;
  char_class[0x5D] = CLASS_HIGHLIGHT_OFF;
}

void bar_end_on() { char_class[VERTICAL_BAR] = CLASS_END; }

void bar_end_off() { char_class[VERTICAL_BAR] = CLASS_PLAIN; }

int contains_before_end(int c, const char* text) {
  const auto wanted = static_cast<unsigned char>(c);
  for (const char* p = text;; ++p) {
    const auto b = static_cast<unsigned char>(*p);
    if (b == wanted) return 1;
    // The NUL ends every text, even before the class table has been set up.
    if (b == 0 || char_class[b] == CLASS_END) return 0;
  }
}

}  // namespace lumo
