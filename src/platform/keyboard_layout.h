// The US keyboard layout: which key types each printable ASCII character.
#pragma once

#include <cstdint>

namespace pc {

// The scan code of the key that types printable ASCII `c` (20h-7Eh), shifted or not;
// 0 for any other character.
std::uint8_t scan_code_of_printable(char32_t c);

}  // namespace pc
