// The mouse setting from the environment and the command line, and the driver's start.
#include "frame/mouse_setting.h"

#include "frame/environment_switch.h"
#include "screen/mouse.h"
#include "settings/settings_state.h"

namespace lumo {

void take_mouse_environment() {
  if (environment_switch_on("LUMO_MOUSE")) mouse_wanted = 1;
}

void want_mouse() { mouse_wanted = 1; }

void start_mouse_if_wanted() {
  if (mouse_wanted) mouse_reset();
}

}  // namespace lumo
