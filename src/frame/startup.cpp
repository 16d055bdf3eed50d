// The start-up sequence from the screen set-up to the first document, and the
// program's entry.
#include "frame/startup.h"

#include "frame/command_line.h"

#include <cstring>

#include "commands/color_settings.h"
#include "config/config_model.h"
#include "config/config_state.h"
#include "frame/command_loop.h"
#include "frame/frame_state.h"
#include "frame/mouse_setting.h"
#include "navigation/special_docs.h"
#include "screen/bios_services.h"
#include "screen/fatal.h"
#include "screen/message_line.h"
#include "screen/screen_setup.h"
#include "settings/settings_state.h"
#include "store/text_buffers.h"
#include "window/paging.h"
#include "window/window_geometry.h"

namespace lumo {

namespace {

// first_name holds "**", the entry name and its NUL in 64 bytes. A longer entry name
// would not fit; it is refused here rather than cut to some other document's name.
constexpr std::size_t MAX_ENTRY_NAME = sizeof first_name - 3;

void take_first_name() {
  const char* entry = cfg != nullptr && cfg->entry != nullptr ? cfg->entry : "";
  if (std::strlen(entry) > MAX_ENTRY_NAME)
    fatal("entry document name \"%s\" is longer than %u characters", entry,
          static_cast<unsigned>(MAX_ENTRY_NAME));
  first_doc_name(first_name);
}

}  // namespace

void startup_sequence(int argc, char** argv, const char* edition) {
  prog_name = edition;
  screen_init();  // first, so that every fatal message shows on the prepared screen
  take_mouse_environment();
  read_command_line(argc, argv);
  cfg_load(cfg_name);
  take_first_name();
  load_colors();
  buf_pool_init();
  key_table_init();
  start_mouse_if_wanted();
  clear_screen();
  win_clear();
  show_message("");
  if (!open_named_doc(first_name)) {
    set_fatal_context("%s: the entry document \"%s\" is not in the configured volumes, or "
                      "cannot be read", cfg_file_name, first_name + 2);
    fatal("can't get first document \"%s\"", first_name);
  }
  // An entry with a line opens there, as a link with a landing line does.
  if (cfg != nullptr && cfg->entry_landing) show_from_line(cfg->entry_landing);
}

void lumo_main(int argc, char** argv, const char* edition) {
  startup_sequence(argc, argv, edition);
  main_control();
  fatal("main: unexpected return from main_control");
}

}  // namespace lumo
