// The screen reader setting, from the environment and from the command line.
#include "frame/screen_reader_setting.h"

#include "frame/environment_switch.h"
#include "settings/settings_state.h"

namespace lumo {

void take_screen_reader_environment() {
  if (environment_switch_on("LUMO_SCREEN_READER")) screen_reader_cursor = 1;
}

void take_screen_reader_option() { screen_reader_cursor = 1; }

}  // namespace lumo
