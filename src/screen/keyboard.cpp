// The one key reader of the program, the F10 debug key, and keys typed ahead thrown away.
#include "screen/keyboard.h"

#include "platform/pc.h"
#include "screen/keys.h"
#include "screen/notices.h"
#include "screen/stop_key.h"
#include "settings/settings_state.h"

namespace lumo {

bool key_waiting() {
  pc::Regs in, out;
  in.ah = 0x01;
  pc::int86(0x16, in, out);
  return out.al != 0;
}

bool take_key(std::uint16_t* key) {
  pc::Regs in, out;
  in.ah = 0x00;
  pc::int86(0x16, in, out);
  const std::uint16_t code = out.al != 0 ? out.al : static_cast<std::uint16_t>(0x100 + out.ah);
  // Ctrl-F8 belongs to the reader itself: it flips debug mode wherever a key is read.
  if (code == KEY_CTRL_F8) {
    toggle_debug_mode();
    return false;
  }
  *key = code;
  return true;
}

std::uint16_t get_key() {
  std::uint16_t key = 0;
  while (!take_key(&key)) {
  }
  return key;
}

void debug_key() {
  if (debug_mode == 1) get_key();
  invalid_key();
}

void discard_type_ahead() {
  while (dos_console_call(DOS_CHAR_WAITING) != 0) {
    pc::dos_flushall();
    dos_console_call(DOS_READ_CHAR);
  }
}

}  // namespace lumo
