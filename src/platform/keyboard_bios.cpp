// Interrupt 16h: the keyboard, answered by the backend's keys.
#include "platform/machine.h"

namespace pc::detail {

void keyboard_bios(const Regs& in, Regs& out) {
  Backend* backend = machine().backend;
  switch (in.ah) {
    case 0x00:
    case 0x10: {  // 10h: the enhanced keyboard's read, the same key words here
      const std::uint16_t word = backend ? backend->wait_key() : 0;
      out.ah = static_cast<std::uint8_t>(word >> 8);
      out.al = static_cast<std::uint8_t>(word & 0xFF);
      break;
    }
    case 0x01:
    case 0x11:
      out.al = backend && backend->key_ready() ? 1 : 0;
      break;
    default:
      break;
  }
}

}  // namespace pc::detail
