// The one way out of the program, with its exit status.
#include "screen/exit_sequence.h"

#include "platform/pc.h"
#include "screen/bios_services.h"
#include "screen/message_line.h"
#include "screen/screen_setup.h"

namespace lumo {

void exit_program_with(int status) {
  show_message("Exit program.");
  clear_screen();
  screen_restore();
  pc::dos_exit(status);
}

void exit_program() { exit_program_with(0); }

}  // namespace lumo
