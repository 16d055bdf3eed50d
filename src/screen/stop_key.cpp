// The stop key of the long commands, polled through the DOS console services.
#include "screen/stop_key.h"

#include "platform/pc.h"

namespace lumo {

namespace {

constexpr long HUNDREDTHS_PER_DAY = 24L * 60 * 60 * 100;
constexpr long SCAN_GRACE_HUNDREDTHS = 100;

long scan_started = 0;

long hundredths_of_day() {
  pc::Regs in, out;
  in.ah = 0x2C;
  pc::int86(0x21, in, out);
  return ((out.ch * 60L + out.cl) * 60L + out.dh) * 100L + out.dl;
}

}  // namespace

std::uint8_t dos_console_call(std::uint8_t function) {
  pc::Regs in, out;
  in.ah = function;
  pc::int86(0x21, in, out);
  return out.al;
}

int stop_key_pressed() {
  if (dos_console_call(DOS_CHAR_WAITING) == 0) return 0;
  // An extended key comes from function 08h as 0 and then its scan code: take both,
  // so no half of the key is left behind for the command loop.
  if (dos_console_call(DOS_READ_CHAR) == 0) dos_console_call(DOS_READ_CHAR);
  return 1;
}

}  // namespace lumo

namespace lumo {

void start_long_scan() { scan_started = hundredths_of_day(); }

int long_scan_stopped() {
  // The clock starts again at 0 at midnight: the time passed is counted modulo a day.
  long passed = hundredths_of_day() - scan_started;
  if (passed < 0) passed += HUNDREDTHS_PER_DAY;
  return passed >= SCAN_GRACE_HUNDREDTHS && stop_key_pressed();
}

}  // namespace lumo
