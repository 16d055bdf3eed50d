// The BIOS key words a keyboard sends for the program's key codes: the character
// code with the scan code of the key that produces it.
#include "platform/keyboard_layout.h"
#include "platform/scripted/scripted_backend.h"

namespace pc {

namespace {

// The scan code of the US keyboard's key for a character below 80h. Control
// characters come from Ctrl and a letter, except those with keys of their own.
std::uint8_t scan_code_of(std::uint16_t c) {
  switch (c) {
    case 0x08: return 0x0E;  // Backspace
    case 0x09: return 0x0F;  // Tab
    case 0x0D: return 0x1C;  // Enter
    case 0x1B: return 0x01;  // Esc
    default: break;
  }
  if (c >= 0x01 && c <= 0x1A) return scan_code_of_printable(U'a' + c - 1);
  return scan_code_of_printable(c);
}

}  // namespace

// Bytes from 80h have no key of their own (they are typed on the numeric pad with
// Alt), so their scan code is 0.
std::uint16_t bios_word_for(std::uint16_t key_code) {
  if (key_code >= 0x100) return static_cast<std::uint16_t>((key_code & 0xFF) << 8);
  const std::uint8_t scan = key_code < 0x80 ? scan_code_of(key_code) : 0;
  return static_cast<std::uint16_t>(scan << 8 | key_code);
}

}  // namespace pc
