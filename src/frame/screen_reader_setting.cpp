// The screen reader setting, from the environment and from the command line.
#include "frame/screen_reader_setting.h"

#include <cstdlib>
#include <cstring>

#include "frame/frame_state.h"

namespace lumo {

void take_screen_reader_environment() {
  const char* value = std::getenv("LUMO_SCREEN_READER");
  if (value != nullptr && value[0] != '\0' && std::strcmp(value, "0") != 0) screen_reader_cursor = 1;
}

void take_screen_reader_option() { screen_reader_cursor = 1; }

}  // namespace lumo
