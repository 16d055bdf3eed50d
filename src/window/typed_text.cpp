// Text typed on the message line in answer to a prompt, echoed as typed.
#include "window/typed_text.h"

#include "screen/keyboard.h"
#include "screen/keys.h"
#include "screen/text_writer.h"
#include "window/reading_cursor.h"

namespace lumo {

void read_typed_text(std::uint16_t key, char* buffer, int size) {
  int n = 0;
  while (n < size - 1 && key != KEY_ENTER) {
    if (key == KEY_BACKSPACE) {
      if (n > 0) {
        scr_puts("\b \b");
        --n;
      }
    } else {
      const int c = key & 0xFF;
      scr_putc(c);
      buffer[n++] = static_cast<char>(c);
    }
    key = get_key();
  }
  buffer[n] = '\0';
  end_typing();
}

}  // namespace lumo
