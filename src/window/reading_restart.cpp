// The notice that reading starts over in the document, and its one handler.
#include "window/reading_restart.h"

namespace lumo {

namespace {
// Not program state: which function answers the notice is fixed as the program is
// linked, so no reset puts it back.
restart_handler restart_notice_handler = nullptr;
}  // namespace

bool handle_reading_restart(restart_handler handler) {
  restart_notice_handler = handler;
  return true;
}

void reading_restarted() {
  if (restart_notice_handler != nullptr) restart_notice_handler();
}

}  // namespace lumo
