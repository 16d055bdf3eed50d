// The short notices on the message line, the bell, and the debug-mode key pause.
#include "screen/notices.h"

#include <cstdarg>

#include "platform/pc.h"
#include "screen/bios_services.h"
#include "screen/fatal.h"
#include "screen/keyboard.h"
#include "screen/message_line.h"
#include "settings/settings_state.h"

namespace lumo {

// Sounds the bell by having DOS function 02h write the BEL character, 07h, to standard output.
void beep() {
  pc::Regs in, out;
  in.ah = 0x02;
  in.dl = 0x07;
  pc::int86(0x21, in, out);
}

void invalid_key() {
  show_message("Invalid key.");
  beep();
}

void invalid_selection() {
  show_message("Invalid selection.");
  beep();
}

void end_of_document() { show_message("End of document."); }

// Does nothing outside debug mode; otherwise it waits for a key, which is used up here, and puts
// the cursor back where it was.
void debug_show_key(const char* format, ...) {
  if (debug_mode == 0) return;
  int row = 0, col = 0;
  get_cursor(&row, &col);
  set_cursor(0, 40);
  clear_to_eol();

  va_list args;
  va_start(args, format);
  report_on_stderr(format, args);
  va_end(args);

  const std::uint16_t key = get_key();
  pc::Stream* out = pc::dos_stdout();
  // Printable ASCII shows as itself, any other code in hex: 0x0D gives <000d>.
  if (key >= 0x20 && key <= 0x7E)
    pc::dos_fprintf(out, "%c", key);
  else
    pc::dos_fprintf(out, "<%04x>", key);
  // Flushed before the cursor moves back, or buffered output could land at the restored position.
  pc::dos_fflush(out);
  set_cursor(row, col);
}

}  // namespace lumo
