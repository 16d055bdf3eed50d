// A pause measured on the DOS time-of-day clock, in hundredths of a second.
#pragma once

namespace lumo {

void delay(long hundredths);

}  // namespace lumo
