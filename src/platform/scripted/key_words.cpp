// The BIOS key words a keyboard sends for the program's key codes: the character
// code with the scan code of the key that produces it.
#include <array>

#include "platform/scripted/scripted_backend.h"

namespace pc {

namespace {

// Scan codes of the US keyboard, by the unshifted or shifted character on the key.
constexpr std::array<std::uint8_t, 128> scan_codes() {
  std::array<std::uint8_t, 128> scan{};
  constexpr const char* rows[] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'`", "\\zxcvbnm,./"};
  constexpr const char* shifted[] = {"!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"~", "|ZXCVBNM<>?"};
  constexpr std::uint8_t first_scan[] = {0x02, 0x10, 0x1E, 0x2B};
  for (int r = 0; r < 4; ++r) {
    for (int i = 0; rows[r][i]; ++i) {
      scan[static_cast<unsigned char>(rows[r][i])] = static_cast<std::uint8_t>(first_scan[r] + i);
      scan[static_cast<unsigned char>(shifted[r][i])] = static_cast<std::uint8_t>(first_scan[r] + i);
    }
  }
  // Control characters come from Ctrl and a letter, except those with keys of their own.
  for (int c = 1; c <= 26; ++c) scan[c] = scan['a' + c - 1];
  scan[0x08] = 0x0E;  // Backspace
  scan[0x09] = 0x0F;  // Tab
  scan[0x0D] = 0x1C;  // Enter
  scan[0x1B] = 0x01;  // Esc
  scan[' '] = 0x39;
  return scan;
}

constexpr std::array<std::uint8_t, 128> SCAN_CODES = scan_codes();

}  // namespace

// Bytes from 80h have no key of their own (they are typed on the numeric pad with
// Alt), so their scan code is 0.
std::uint16_t bios_word_for(std::uint16_t key_code) {
  if (key_code >= 0x100) return static_cast<std::uint16_t>((key_code & 0xFF) << 8);
  const std::uint8_t scan = key_code < 0x80 ? SCAN_CODES[key_code] : 0;
  return static_cast<std::uint16_t>(scan << 8 | key_code);
}

}  // namespace pc
