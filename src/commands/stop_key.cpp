// The stop key of the long commands, polled through the DOS console services.
#include "commands/stop_key.h"

#include "platform/pc.h"

namespace lumo {

namespace {

std::uint8_t dos_console_call(std::uint8_t function) {
  pc::Regs in, out;
  in.ah = function;
  pc::int86(0x21, in, out);
  return out.al;
}

}  // namespace

int stop_key_pressed() {
  if (dos_console_call(0x0B) == 0) return 0;
  // An extended key comes from function 08h as 0 and then its scan code: take both,
  // so no half of the key is left behind for the command loop.
  if (dos_console_call(0x08) == 0) dos_console_call(0x08);
  return 1;
}

}  // namespace lumo
