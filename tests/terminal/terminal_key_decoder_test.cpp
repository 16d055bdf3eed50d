// Terminal keys to BIOS key words: terminfo function keys, typed characters, and ESC
// either alone or as the Alt prefix.
#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "platform/terminal/curses_wide.h"

namespace pc::terminal {
namespace {

struct CursesKeyCase {
  const char* name;
  int curses_key;
  std::uint16_t bios_word;
};

TEST(CursesKeyDecoding, TheReadersKeysGetTheirBiosWords) {
  const std::vector<CursesKeyCase> cases = {
      {"F1", KEY_F(1), 0x3B00},       {"F4", KEY_F(4), 0x3E00},
      {"F5", KEY_F(5), 0x3F00},       {"F10", KEY_F(10), 0x4400},
      {"F11", KEY_F(11), 0x8500},     {"F12", KEY_F(12), 0x8600},
      {"Shift-F5", KEY_F(17), 0x5800}, {"Ctrl-F8", KEY_F(32), 0x6500},
      {"Alt-F8", KEY_F(56), 0x6F00},  {"Alt-F9", KEY_F(57), 0x7000},
      {"Up", KEY_UP, 0x4800},         {"Down", KEY_DOWN, 0x5000},
      {"Left", KEY_LEFT, 0x4B00},     {"Right", KEY_RIGHT, 0x4D00},
      {"Home", KEY_HOME, 0x4700},     {"End", KEY_END, 0x4F00},
      {"PgUp", KEY_PPAGE, 0x4900},    {"PgDn", KEY_NPAGE, 0x5100},
      {"keypad PgDn", KEY_C3, 0x5100}, {"Shift-Tab", KEY_BTAB, 0x0F00},
      {"Backspace", KEY_BACKSPACE, 0x0E08}, {"keypad Enter", KEY_ENTER, 0x1C0D},
  };
  for (const CursesKeyCase& c : cases) {
    const auto decoded = bios_word_for_curses_key(c.curses_key);
    ASSERT_TRUE(decoded.has_value()) << c.name;
    EXPECT_EQ(*decoded, c.bios_word) << c.name;
  }
}

TEST(CursesKeyDecoding, KeysWithoutABiosFormGiveNothing) {
  EXPECT_FALSE(bios_word_for_curses_key(KEY_MOUSE).has_value());
  EXPECT_FALSE(bios_word_for_curses_key(KEY_F(40)).has_value());  // Ctrl-Shift-F4
  EXPECT_FALSE(bios_word_for_curses_key(KEY_F(61)).has_value());
  EXPECT_FALSE(bios_word_for_key_name("kUP7").has_value());
  EXPECT_EQ(bios_word_for_key_name("kUP5"), std::optional<std::uint16_t>(0x8D00));
}

struct CharacterCase {
  char32_t character;
  std::uint16_t bios_word;
};

TEST(CharacterDecoding, CharactersGetTheirKeysScanCode) {
  const std::vector<CharacterCase> cases = {
      {U'a', 0x1E61}, {U'A', 0x1E41}, {U'z', 0x2C7A}, {U'1', 0x0231}, {U'0', 0x0B30},
      {U'+', 0x0D2B}, {U'-', 0x0C2D}, {U' ', 0x3920}, {U'~', 0x297E}, {U'?', 0x353F},
      {U'\r', 0x1C0D}, {U'\n', 0x1C0D}, {U'\t', 0x0F09}, {0x7F, 0x0E08}, {0x08, 0x0E08},
      {0x1B, 0x011B}, {0x02, 0x3002}, {0x18, 0x2D18},  // Ctrl-B, Ctrl-X
  };
  for (const CharacterCase& c : cases) {
    const auto decoded = bios_word_for_character(c.character);
    ASSERT_TRUE(decoded.has_value()) << std::hex << static_cast<unsigned>(c.character);
    EXPECT_EQ(*decoded, c.bios_word) << std::hex << static_cast<unsigned>(c.character);
  }
}

TEST(CharacterDecoding, UnicodeComesBackAsItsCodePage437Byte) {
  EXPECT_EQ(bios_word_for_character(U'é'), std::optional<std::uint16_t>(0x0082));
  EXPECT_EQ(bios_word_for_character(U'ü'), std::optional<std::uint16_t>(0x0081));
  EXPECT_EQ(bios_word_for_character(U'█'), std::optional<std::uint16_t>(0x00DB));
  EXPECT_FALSE(bios_word_for_character(U'€').has_value());
  EXPECT_FALSE(bios_word_for_character(U'中').has_value());
}

TEST(AltDecoding, EveryLetterHasItsAltScanCode) {
  const char* letters = "QWERTYUIOPASDFGHJKLZXCVBNM";
  const std::uint8_t scans[] = {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18,
                                0x19, 0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25,
                                0x26, 0x2C, 0x2D, 0x2E, 0x2F, 0x30, 0x31, 0x32};
  for (int i = 0; letters[i] != '\0'; ++i) {
    const std::uint16_t expected = static_cast<std::uint16_t>(scans[i] << 8);
    EXPECT_EQ(alt_word_for_character(static_cast<char32_t>(letters[i] + 32)), expected) << letters[i];
    EXPECT_EQ(alt_word_for_character(static_cast<char32_t>(letters[i])), expected) << letters[i];
  }
  EXPECT_EQ(alt_word_for_character(U'1'), std::optional<std::uint16_t>(0x7800));
  EXPECT_EQ(alt_word_for_character(U'0'), std::optional<std::uint16_t>(0x8100));
  EXPECT_FALSE(alt_word_for_character(U'[').has_value());
}

std::vector<std::uint16_t> drain(KeyDecoder& decoder) {
  std::vector<std::uint16_t> words;
  while (decoder.has_word()) words.push_back(decoder.take_word());
  return words;
}

TEST(KeyDecoderEscape, EscAloneWaitsForSilence) {
  KeyDecoder decoder;
  decoder.take_character(0x1B);
  EXPECT_TRUE(decoder.escape_pending());
  EXPECT_FALSE(decoder.has_word());
  decoder.take_silence();
  EXPECT_EQ(drain(decoder), (std::vector<std::uint16_t>{0x011B}));
  EXPECT_FALSE(decoder.escape_pending());
}

TEST(KeyDecoderEscape, EscThenLetterIsAlt) {
  KeyDecoder decoder;
  for (char32_t c : {U'\x1b', U'x', U'\x1b', U'V'}) decoder.take_character(c);
  EXPECT_EQ(drain(decoder), (std::vector<std::uint16_t>{0x2D00, 0x2F00}));
}

TEST(KeyDecoderEscape, EscThenFunctionKeyIsAltFunctionKey) {
  KeyDecoder decoder;
  decoder.take_character(0x1B);
  decoder.take_curses_key(KEY_F(9));
  EXPECT_EQ(drain(decoder), (std::vector<std::uint16_t>{0x7000}));
}

TEST(KeyDecoderEscape, EscBeforeAKeyWithoutAltFormStaysEsc) {
  KeyDecoder decoder;
  decoder.take_character(0x1B);
  decoder.take_character(U';');
  decoder.take_character(0x1B);
  decoder.take_character(0x1B);
  decoder.take_silence();
  decoder.take_character(0x1B);
  decoder.take_curses_key(KEY_IC);
  EXPECT_EQ(drain(decoder), (std::vector<std::uint16_t>{0x011B, 0x273B, 0x011B, 0x011B,
                                                        0x011B, 0x5200}));
}

std::vector<std::uint16_t> decode(std::u32string_view input) {
  KeyDecoder decoder;
  for (char32_t c : input) decoder.take_character(c);
  decoder.take_silence();
  return drain(decoder);
}

TEST(KeyDecoderEscape, ControlSequencesTerminfoDoesNotKnowAreDroppedWhole) {
  // Ctrl-Up of xterm, an unknown SS3 key, a sequence cut short by Enter, ESC [ alone.
  EXPECT_EQ(decode(U"\x1b[1;5Aa"), (std::vector<std::uint16_t>{0x1E61}));
  EXPECT_EQ(decode(U"\x1bOjb"), (std::vector<std::uint16_t>{0x3062}));
  EXPECT_EQ(decode(U"\x1b[12\r"), (std::vector<std::uint16_t>{0x1C0D}));
  EXPECT_EQ(decode(U"\x1b["), (std::vector<std::uint16_t>{}));
  EXPECT_EQ(decode(U"\x1b[2\x1bx"), (std::vector<std::uint16_t>{0x2D00}));
}

TEST(KeyDecoderEscape, AltOIsNotTakenForTheStartOfASequence) {
  EXPECT_EQ(decode(U"\x1bO"), (std::vector<std::uint16_t>{0x1800}));
  EXPECT_EQ(decode(U"\x1bo"), (std::vector<std::uint16_t>{0x1800}));
  EXPECT_EQ(decode(U"\x1bO\r"), (std::vector<std::uint16_t>{0x1800, 0x1C0D}));
}

TEST(KeyDecoderEscape, UnknownInputIsDroppedWithoutLosingTheEsc) {
  KeyDecoder decoder;
  decoder.take_character(0x1B);
  decoder.take_curses_key(KEY_MOUSE);
  decoder.take_character(U'€');
  decoder.take_character(U'q');
  EXPECT_EQ(drain(decoder), (std::vector<std::uint16_t>{0x011B, 0x1071}));
}

}  // namespace
}  // namespace pc::terminal
