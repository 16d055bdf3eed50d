// The command loop: one key at a time, offered to the document's key links, the
// configuration's key definitions, letter selection and last the key table.
#include "frame/command_loop.h"

#include <cstring>

#include "commands/color_dialog.h"
#include "commands/library_search.h"
#include "commands/print_command.h"
#include "commands/save_document.h"
#include "commands/search.h"
#include "commands/search_results.h"
#include "config/config_model.h"
#include "frame/frame_state.h"
#include "frame/mouse_commands.h"
#include "frame/version_message.h"
#include "navigation/history.h"
#include "navigation/letter_selection.h"
#include "navigation/link_following.h"
#include "navigation/link_selection.h"
#include "navigation/special_docs.h"
#include "platform/pc.h"
#include "screen/keyboard.h"
#include "screen/keys.h"
#include "screen/message_line.h"
#include "screen/mouse.h"
#include "screen/notices.h"
#include "screen/screen_state.h"
#include "settings/settings_state.h"
#include "store/docid.h"
#include "store/volume_lookup.h"
#include "window/movement.h"
#include "window/paging.h"
#include "window/reading_cursor.h"

namespace lumo {

namespace {

// Each pass takes one key through main_control_once to dispatch_key, where the first taker wins
// and later ones never see the key. The last taker calls through key_table, which is shared by way
// of frame_state. key_table_init therefore has to run before the first pass, since the slots start
// out null.
void minus_cmd() { previous_cmd(); }
void plus_cmd() { menu_cmd(); }

struct key_binding {
  int key;
  key_handler handler;
};

// The row with key -1 ends the walk in key_table_init, which checks no upper bound: every key here
// must stay below KEY_TABLE_SIZE.
constexpr key_binding key_bindings[] = {
    {KEY_ALT_X, exit_cmd},         {KEY_ALT_V, show_version},
    {KEY_F5, print_plain},         {KEY_SHIFT_F5, print_full},
    {KEY_F6, previous_cmd},        {KEY_F7, search_cmd},
    {KEY_SHIFT_F7, library_search_cmd},
    {KEY_ALT_F8, show_control_cmd}, {KEY_ALT_F9, color_dialog},
    {KEY_F10, debug_key},          {KEY_PGDN, key_pgdn},
    {KEY_PGUP, key_pgup},          {KEY_HOME, key_home},
    {KEY_END, key_end},            {KEY_UP, key_up},
    {KEY_DOWN, key_down},          {KEY_LEFT, key_up},
    {KEY_RIGHT, key_down},         {KEY_ENTER, choose_cmd},
    {KEY_ESC, menu_cmd},           {KEY_MINUS, minus_cmd},
    {KEY_PLUS, plus_cmd},          {KEY_SPACE, key_space},
    {KEY_TAB, key_tab},            {-1, nullptr},
};

bool is_ascii_letter_or_digit(std::uint16_t key) {
  return (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z');
}

void dispatch_key(std::uint16_t key) {
  char name[3];
  key_name(key, name);
  if (has_key_link(name)) {
    golink(name);
    return;
  }
  docid_t target{};
  if (configkeylink(key, target.data())) {
    open_docid(target.data());  // a document that does not open leaves the screen as it was
    return;
  }
  // Letters and digits stop here, so a key_table binding for one would never be reached.
  if (key < 128 && is_ascii_letter_or_digit(key)) {
    letter_cmd(key);
    return;
  }
  if (key < KEY_TABLE_SIZE)
    key_table[key]();
  else
    invalid_key();
}

}  // namespace

// Filling every slot first lets dispatch_key call without a null test. prog_name must already be
// set, as it decides the F9 binding.
void key_table_init() {
  for (auto& entry : key_table) entry = invalid_key;
  for (const key_binding* b = key_bindings; b->key >= 0; ++b) key_table[b->key] = b->handler;
  if (std::strcmp(prog_name, viewer_name) == 0) key_table[KEY_F9] = save_cmd;
}

// Adding 1 keeps a plain character's first byte from being the terminator: 'a' (61h) gives 01 61
// 00, F1 (13Bh) gives 02 3B 00.
void key_name(std::uint16_t key, char out[3]) {
  out[0] = static_cast<char>((key >> 8) + 1);
  out[1] = static_cast<char>(key & 0xFF);
  out[2] = 0;
}

namespace {

// What the command loop waits for: a key, or with the mouse in use what the mouse did
// (mouse.kind is KEY for a key).
struct loop_input {
  std::uint16_t key = 0;
  mouse_action_t mouse;
};

// After Ctrl-F8 (taken by the reader itself) the mouse is looked at again, not only the
// keys.
loop_input next_input() {
  loop_input input;
  if (!mouse_present) {
    input.key = get_key();
    return input;
  }
  for (;;) {
    input.mouse = wait_key_or_mouse();
    if (input.mouse.kind != mouse_action_t::KEY || take_key(&input.key)) return input;
  }
}

void mouse_command(const mouse_action_t& action) {
  show_message("");
  switch (action.kind) {
    case mouse_action_t::RIGHT_CLICK: dispatch_key(KEY_F6); break;
    case mouse_action_t::LEFT_CLICK: click_cmd(action.row, action.col); break;
    case mouse_action_t::WHEEL: wheel_cmd(action.notches); break;
    case mouse_action_t::KEY: break;
  }
}

}  // namespace

void main_control_once() {
  msg_home();
  place_reading_cursor();
  const loop_input input = next_input();
  leave_reading_cursor();
  if (input.mouse.kind != mouse_action_t::KEY) {
    mouse_command(input.mouse);
    return;
  }
  discard_type_ahead();
  show_message("");
  dispatch_key(input.key);
}

void main_control() {
  for (;;) main_control_once();
}

}  // namespace lumo
