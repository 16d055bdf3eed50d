// The commands' state, in one place, and its reset to the values at program start.
#include "commands/commands_state.h"

#include <cstring>

namespace lumo {

char save_name[128];
char save_line[128];
int cur_setting;
char search_target[65] = "";
textpos search_pos = 0;
char library_target[65] = "";

void reset_commands_state() {
  std::memset(save_name, 0, sizeof save_name);
  std::memset(save_line, 0, sizeof save_line);
  cur_setting = 0;
  std::memset(search_target, 0, sizeof search_target);
  search_pos = 0;
  std::memset(library_target, 0, sizeof library_target);
}

}  // namespace lumo
