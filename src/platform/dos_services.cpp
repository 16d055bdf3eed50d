// Interrupt 21h: the DOS console calls (write, read without echo, character waiting)
// and the time of day.
#include "platform/machine.h"

namespace pc::detail {

namespace {

void read_without_echo(Machine& m, Regs& out) {
  if (m.scan_pending) {
    m.scan_pending = false;
    out.al = m.pending_scan;
    return;
  }
  const std::uint16_t word = m.backend ? m.backend->wait_key() : 0;
  out.al = static_cast<std::uint8_t>(word & 0xFF);
  if (out.al == 0) {  // an extended key: its scan code comes with the next call
    m.scan_pending = true;
    m.pending_scan = static_cast<std::uint8_t>(word >> 8);
  }
}

void time_of_day(Machine& m, Regs& out) {
  const TimeOfDay t = m.backend ? m.backend->time_of_day() : TimeOfDay{};
  out.ch = t.hour;
  out.cl = t.minute;
  out.dh = t.second;
  out.dl = t.hundredths;
}

}  // namespace

void dos_services(const Regs& in, Regs& out) {
  Machine& m = machine();
  switch (in.ah) {
    case 0x02:
      console_put(in.dl);
      out.al = in.dl;
      break;
    case 0x08:
      read_without_echo(m, out);
      break;
    case 0x0B:
      out.al = m.scan_pending || (m.backend && m.backend->key_ready()) ? 0xFF : 0x00;
      break;
    case 0x2C:
      time_of_day(m, out);
      break;
    default:
      break;
  }
}

}  // namespace pc::detail
