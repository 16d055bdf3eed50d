// Alt-V: the edition's name and the build stamp on the message line.
#include "frame/version_message.h"

#include <cstdio>

#include "screen/message_line.h"
#include "settings/settings_state.h"

namespace lumo {

void show_version() {
  char message[60];
  std::snprintf(message, sizeof message, "%s created %s at %s", prog_name, build_date,
                build_time);
  show_message(message);
}

}  // namespace lumo
