// Fuzz target: the terminal key decoder. Each input byte is an event: its low two bits
// the kind (a function-key value, a terminfo key name, a character, the escape delay
// running out), the bytes after it the event's value; decoded words are taken as they
// come, and the one-key lookups are asked about every value too.
#include <cstdint>
#include <string>

#include "platform/terminal/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pc::terminal::KeyDecoder decoder;
  std::size_t i = 0;
  auto next = [&] { return i < size ? data[i++] : 0; };
  while (i < size) {
    const std::uint8_t event = next();
    switch (event & 3) {
      case 0: {
        const int key = next() | (next() << 8);
        pc::terminal::bios_word_for_curses_key(key);
        pc::terminal::alt_word_for_curses_key(key);
        decoder.take_curses_key(key);
        break;
      }
      case 1: {
        std::string name;
        for (std::size_t n = event >> 2; n > 0 && i < size; --n) name += static_cast<char>(next());
        pc::terminal::bios_word_for_key_name(name);
        decoder.take_key_name(name);
        break;
      }
      case 2: {
        const char32_t c = static_cast<char32_t>(next() | (next() << 8) | ((next() & 0x1F) << 16));
        pc::terminal::bios_word_for_character(c);
        pc::terminal::alt_word_for_character(c);
        decoder.take_character(c);
        break;
      }
      default:
        decoder.take_silence();
        break;
    }
    while (decoder.has_word()) decoder.take_word();
  }
  decoder.take_silence();
  // Once the escape delay has run out nothing may be left half-decoded.
  if (decoder.escape_pending()) __builtin_trap();
  while (decoder.has_word()) decoder.take_word();
  return 0;
}
