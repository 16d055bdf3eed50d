// The frame's state, in one place: the settings' starting values, before the command
// line, the key table, and their reset.
#include "frame/frame_state.h"

#include "frame/fatal.h"

#include <algorithm>
#include <cstring>
#include <iterator>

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
key_handler key_table[KEY_TABLE_SIZE];

void toggle_debug_mode() { debug_mode = debug_mode == 0 ? 1 : 0; }

void reset_frame_state() {
  cfg_name = DEFAULT_CFG_NAME;
  prog_name = DEFAULT_PROG_NAME;
  fast_video = 0;
  screen_reader_cursor = 0;
  color_file = DEFAULT_COLOR_FILE;
  debug_mode = 0;
  mouse_wanted = 0;
  std::memset(first_name, 0, sizeof first_name);
  std::fill(std::begin(key_table), std::end(key_table), nullptr);
  clear_fatal_context();
}

}  // namespace lumo
