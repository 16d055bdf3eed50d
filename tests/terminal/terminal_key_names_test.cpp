// Every key the terminal can deliver has a name in the table of key names, so lumokeys
// shows a name for it and a source can name it in a key link.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "keynames/key_names.h"
#include "platform/terminal/curses_wide.h"
#include "platform/terminal/key_decoder.h"

namespace pc::terminal {
namespace {

// Each BIOS word the decoder gives for some input: ncurses keys plain and after ESC,
// characters plain and after ESC, terminfo's extended names, and the xterm forms with
// every modifier.
std::set<std::uint16_t> every_decoded_word() {
  std::set<std::uint16_t> words;
  auto take = [&](std::optional<std::uint16_t> word) {
    if (word) words.insert(*word);
  };
  for (int key = 0; key <= KEY_MAX; ++key) {
    take(bios_word_for_curses_key(key));
    take(alt_word_for_curses_key(key));
  }
  for (char32_t c = 0; c < 0x3000; ++c) {
    take(bios_word_for_character(c));
    take(alt_word_for_character(c));
  }
  for (const char* stem : {"kUP", "kDN", "kLFT", "kRIT", "kHOM", "kEND", "kPRV", "kNXT", "kDC", "kIC"})
    for (const char* suffix : {"", "2", "3", "4", "5", "6", "7", "8"})
      take(bios_word_for_key_name(std::string(stem) + suffix));
  for (int modifier = 1; modifier <= 8; ++modifier) {
    for (int number = 1; number <= 34; ++number)
      take(bios_word_for_control_sequence(std::to_string(number) + ";" + std::to_string(modifier) + "~"));
    for (char final_byte = '@'; final_byte <= '~'; ++final_byte)
      take(bios_word_for_control_sequence("1;" + std::to_string(modifier) + final_byte));
  }
  for (char32_t final_byte = 0x20; final_byte < 0x7F; ++final_byte) take(bios_word_for_single_shift(final_byte));
  return words;
}

TEST(KeyNamesOfTerminalKeys, EveryKeyTheTerminalDeliversHasANameThatReadsBack) {
  const std::set<std::uint16_t> words = every_decoded_word();
  ASSERT_GT(words.size(), 300u);  // the 224 characters, the function keys with each modifier...
  for (const std::uint16_t word : words) {
    const std::uint16_t code = keynames::key_code_of_bios_word(word);
    const std::string name = keynames::key_name(code);
    EXPECT_FALSE(name.empty()) << "key code " << std::hex << code << " (BIOS word " << word << ") has no name";
    EXPECT_EQ(keynames::key_code_of_name(name), code) << name;
  }
}

}  // namespace
}  // namespace pc::terminal
