// ZO, the viewer edition: the reader with saving (F9).
#include "frame/startup.h"
#include "platform/terminal/terminal_backend.h"

int main(int argc, char** argv) {
  pc::start_terminal_machine();
  lumo::lumo_main(argc, argv, "ZO");
}
