// The program's settings, in one place: their starting values, before the command
// line, and their reset.
#include "settings/settings_state.h"

#include <cstring>

namespace lumo {

namespace {
constexpr const char* DEFAULT_CFG_NAME = "lumo";
constexpr const char* DEFAULT_PROG_NAME = "LUMO";
constexpr const char* DEFAULT_COLOR_FILE = "colors.vyt";
}  // namespace

const char* cfg_name = DEFAULT_CFG_NAME;
const char* prog_name = DEFAULT_PROG_NAME;
const char* const viewer_name = "ZO";
std::uint16_t fast_video = 0;
std::uint16_t screen_reader_cursor = 0;
const char* color_file = DEFAULT_COLOR_FILE;
std::uint16_t debug_mode = 0;
std::uint16_t mouse_wanted = 0;
char first_name[64] = {};

void toggle_debug_mode() { debug_mode = debug_mode == 0 ? 1 : 0; }

void reset_settings_state() {
  cfg_name = DEFAULT_CFG_NAME;
  prog_name = DEFAULT_PROG_NAME;
  fast_video = 0;
  screen_reader_cursor = 0;
  color_file = DEFAULT_COLOR_FILE;
  debug_mode = 0;
  mouse_wanted = 0;
  std::memset(first_name, 0, sizeof first_name);
}

}  // namespace lumo
