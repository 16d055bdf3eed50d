// ZO, the viewer edition: the reader with saving (F9).
#include "frame/info_options.h"
#include "frame/startup.h"
#include "platform/terminal/terminal_backend.h"

int main(int argc, char** argv) {
  if (const int status = lumo::answer_info_option(argc, argv, "ZO"); status >= 0) return status;
  pc::start_terminal_machine();
  lumo::lumo_main(argc, argv, "ZO");
}
