// int86: one software interrupt by register values, dispatched to the service that
// answers it, and logged when the machine keeps a call log.
#include "platform/machine.h"

namespace pc {

namespace {

void log_call(int intno, const Regs& in, const Regs& out) {
  detail::records().log.push_back(BiosCall{intno, in.al, in.ah, in.bl, in.bh, in.cl, in.ch, in.dl, in.dh,
                                           out.al, out.ah, out.bl, out.bh, out.cl, out.ch, out.dl, out.dh});
}

}  // namespace

// Registers a service does not set come back as they went in, as on the machine.
void int86(int intno, const Regs& in, Regs& out) {
  const Regs request = in;  // `in` and `out` may be the same record
  Regs answer = request;
  switch (intno) {
    case 0x10: detail::video_bios(request, answer); break;
    case 0x16: detail::keyboard_bios(request, answer); break;
    case 0x17: detail::printer_bios(request, answer); break;
    case 0x21: detail::dos_services(request, answer); break;
    case 0x2F: detail::multiplex_services(request, answer); break;
    case 0x33: detail::mouse_services(request, answer); break;
    default: break;
  }
  out = answer;
  if (detail::machine().config.log_bios_calls) log_call(intno, request, out);
}

}  // namespace pc
