// A pause measured on the DOS time-of-day clock, in hundredths of a second.
#include "commands/print_delay.h"

#include "platform/pc.h"

namespace lumo {

namespace {

constexpr long hundredths_per_day = 24L * 60 * 60 * 100;

long time_of_day() {
  pc::Regs in, out;
  in.ah = 0x2C;
  pc::int86(0x21, in, out);
  return ((out.ch * 60L + out.cl) * 60L + out.dh) * 100L + out.dl;
}

}  // namespace

void delay(long hundredths) {
  const long start = time_of_day();
  // The clock starts again at 0 at midnight: the time passed is counted modulo a day,
  // so a pause begun just before midnight still ends.
  for (;;) {
    long passed = time_of_day() - start;
    if (passed < 0) passed += hundredths_per_day;
    if (passed >= hundredths) return;
  }
}

}  // namespace lumo
