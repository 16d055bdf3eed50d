// LUMO, the reader, on the terminal.
#include "frame/info_options.h"
#include "frame/startup.h"
#include "platform/terminal/terminal_backend.h"

int main(int argc, char** argv) {
  // Zero or more is an exit status, returned before the terminal machine starts; a negative value
  // lets the reader run.
  if (const int status = lumo::answer_info_option(argc, argv, "LUMO"); status >= 0) return status;
  pc::start_terminal_machine();
  lumo::lumo_main(argc, argv, "LUMO");
}
