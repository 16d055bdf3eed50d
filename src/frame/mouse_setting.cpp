// The mouse setting from the environment and the command line, and the driver's start.
#include "frame/mouse_setting.h"

#include <cstdlib>
#include <cstring>

#include "frame/frame_state.h"
#include "screen/mouse.h"

namespace lumo {

void take_mouse_environment() {
  const char* value = std::getenv("LUMO_MOUSE");
  if (value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0) mouse_wanted = 1;
}

void want_mouse() { mouse_wanted = 1; }

void start_mouse_if_wanted() {
  if (mouse_wanted) mouse_reset();
}

}  // namespace lumo
