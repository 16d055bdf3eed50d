// Terminal keys to BIOS key words: terminfo function keys, typed characters, and ESC
// either alone or as the Alt prefix.
#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "platform/terminal/curses_wide.h"

namespace pc::terminal {
namespace {

// Names one ncurses key and the word expected for it. `name` appears only in failure messages.
struct CursesKeyCase {
  const char* name;
  int curses_key;
  // The scan code is in the high byte and the character in the low byte, which is 0 for a key that
  // types none: F1 is 0x3B00, keypad Enter 0x1C0D.
  std::uint16_t bios_word;
};

TEST(CursesKeyDecoding, TheReadersKeysGetTheirBiosWords) {
  // Modified function keys arrive as higher numbers, twelve to a modifier: Shift starts after 12,
  // Ctrl after 24, Alt after 48. So KEY_F(17) is 12 + 5, Shift-F5, and KEY_F(57) is 48 + 9,
  // Alt-F9.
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
    // Stops at a key without a word, since reading an empty optional on the next line would be
    // undefined.
    ASSERT_TRUE(decoded.has_value()) << c.name;
    EXPECT_EQ(*decoded, c.bios_word) << c.name;
  }
}

TEST(CursesKeyDecoding, KeysWithoutABiosFormGiveNothing) {
  EXPECT_FALSE(bios_word_for_curses_key(KEY_MOUSE).has_value());
  EXPECT_FALSE(bios_word_for_curses_key(KEY_F(40)).has_value());  // Ctrl-Shift-F4
  // 61 is 60 + 1, the first number past the twelve Alt keys that begin at 49.
  EXPECT_FALSE(bios_word_for_curses_key(KEY_F(61)).has_value());
  // The digit ending an extended name is 1 plus Shift 1, Alt 2, Ctrl 4. 7 is therefore Ctrl-Alt,
  // which has no word, while 5 is Ctrl alone and does.
  EXPECT_FALSE(bios_word_for_key_name("kUP7").has_value());
  EXPECT_EQ(bios_word_for_key_name("kUP5"), std::optional<std::uint16_t>(0x8D00));
}

struct CharacterCase {
  char32_t character;
  std::uint16_t bios_word;
};

TEST(CharacterDecoding, CharactersGetTheirKeysScanCode) {
  // Case changes the low byte but not the scan code: `a` and `A` both have 1E. Carriage return and
  // newline both become Enter, 7Fh and 08h both Backspace, and a control character takes the scan
  // code of its letter: Ctrl-B has B's 30h.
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
  // These characters carry scan code 0, so the word is just the code page byte: é is 82h, giving
  // 0x0082.
  EXPECT_EQ(bios_word_for_character(U'é'), std::optional<std::uint16_t>(0x0082));
  EXPECT_EQ(bios_word_for_character(U'ü'), std::optional<std::uint16_t>(0x0081));
  EXPECT_EQ(bios_word_for_character(U'█'), std::optional<std::uint16_t>(0x00DB));
  EXPECT_FALSE(bios_word_for_character(U'€').has_value());
  EXPECT_FALSE(bios_word_for_character(U'中').has_value());
}

// 850 shows the section sign as 15h and as its letter F5h: typed, it is the letter.
TEST(CharacterDecoding, SignsTheCodePageHasAsLettersAreTypedAsThem) {
  ASSERT_TRUE(select_code_page(850));
  EXPECT_EQ(bios_word_for_character(U'\u00a7'), std::optional<std::uint16_t>(0x00F5));
  EXPECT_EQ(bios_word_for_character(U'\u00b6'), std::optional<std::uint16_t>(0x00F4));
  // The selected page is shared state that outlasts the call, so 437 must be put back before
  // anything else relies on it. The check after it shows that the letter form went away with page
  // 850.
  ASSERT_TRUE(select_code_page(437));
  EXPECT_FALSE(bios_word_for_character(U'\u00a7').has_value());
}

TEST(AltDecoding, EveryLetterHasItsAltScanCode) {
  // The letters run along the keyboard rows and pair by index with `scans`, so both must change
  // together. The scan codes jump where a row ends, from 19h (P) to 1Eh (A) and from 26h (L) to
  // 2Ch (Z).
  const char* letters = "QWERTYUIOPASDFGHJKLZXCVBNM";
  const std::uint8_t scans[] = {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18,
                                0x19, 0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25,
                                0x26, 0x2C, 0x2D, 0x2E, 0x2F, 0x30, 0x31, 0x32};
  for (int i = 0; letters[i] != '\0'; ++i) {
    const std::uint16_t expected = static_cast<std::uint16_t>(scans[i] << 8);
    // Adding 32 turns an ASCII capital into its small letter; both must give the same word, as Alt
    // words have no character byte to tell them apart.
    EXPECT_EQ(alt_word_for_character(static_cast<char32_t>(letters[i] + 32)), expected) << letters[i];
    EXPECT_EQ(alt_word_for_character(static_cast<char32_t>(letters[i])), expected) << letters[i];
  }
  EXPECT_EQ(alt_word_for_character(U'1'), std::optional<std::uint16_t>(0x7800));
  // 0 comes after 9 on the digit row, so its code is 78h + 9 = 81h.
  EXPECT_EQ(alt_word_for_character(U'0'), std::optional<std::uint16_t>(0x8100));
  EXPECT_FALSE(alt_word_for_character(U'[').has_value());
}

// Takes the waiting words in order and leaves the queue empty, so a second call returns just what
// was decoded in between.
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
  // Each ESC is used up by the letter after it, so no 0x011B appears, and the capital V gives a
  // plain Alt-V.
  for (char32_t c : {U'\x1b', U'x', U'\x1b', U'V'}) decoder.take_character(c);
  EXPECT_EQ(drain(decoder), (std::vector<std::uint16_t>{0x2D00, 0x2F00}));
}

TEST(KeyDecoderEscape, EscThenFunctionKeyIsAltFunctionKey) {
  KeyDecoder decoder;
  decoder.take_character(0x1B);
  decoder.take_curses_key(KEY_F(9));
  EXPECT_EQ(drain(decoder), (std::vector<std::uint16_t>{0x7000}));
}

// Three cases in one run: ESC and `;` give both words; of two ESCs the second releases the first
// and itself waits for the silence; ESC before Insert gives ESC, then 0x5200.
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

// Decodes a whole input with a new decoder. The closing silence settles an ESC or a sequence still
// open at the end; without it those words would be missing from the result.
std::vector<std::uint16_t> decode(std::u32string_view input) {
  KeyDecoder decoder;
  for (char32_t c : input) decoder.take_character(c);
  decoder.take_silence();
  return drain(decoder);
}

TEST(KeyDecoderEscape, ControlSequencesThatAreNoKeyAreDroppedWhole) {
  // A terminal's answer to a query, an unknown SS3 key, a sequence cut short by Enter,
  // ESC [ alone, a sequence cut short by the next ESC.
  EXPECT_EQ(decode(U"\x1b[?1;2ca"), (std::vector<std::uint16_t>{0x1E61}));
  EXPECT_EQ(decode(U"\x1bOjb"), (std::vector<std::uint16_t>{0x3062}));
  // Enter cannot belong to the sequence, so the part before it is dropped and Enter still counts.
  EXPECT_EQ(decode(U"\x1b[12\r"), (std::vector<std::uint16_t>{0x1C0D}));
  EXPECT_EQ(decode(U"\x1b["), (std::vector<std::uint16_t>{}));
  // The second ESC ends the open sequence and begins afresh, so the `x` becomes Alt-X.
  EXPECT_EQ(decode(U"\x1b[2\x1bx"), (std::vector<std::uint16_t>{0x2D00}));
}

// xterm's forms of the keys, as a terminal sends them when its terminfo entry (such as
// screen-256color) does not name them, so they reach the decoder as characters.
struct SequenceCase {
  const char* name;
  std::u32string_view input;
  std::uint16_t bios_word;
};

TEST(KeyDecoderSequences, XtermFormsTerminfoDoesNotNameAreDecoded) {
  // The number after the semicolon is 1 plus Shift 1, Alt 2, Ctrl 4: `15;2~` is Shift-F5, `1;5A`
  // Ctrl-Up. Key numbers have gaps, F5 being 15 and F6 17. Shift-Right gives the same word as
  // Right alone.
  const std::vector<SequenceCase> cases = {
      {"Shift-F5", U"\x1b[15;2~", 0x5800},  {"Alt-F9", U"\x1b[20;3~", 0x7000},
      {"Ctrl-F8", U"\x1b[19;5~", 0x6500},   {"Alt-F8", U"\x1b[19;3~", 0x6F00},
      {"F5", U"\x1b[15~", 0x3F00},          {"F6", U"\x1b[17~", 0x4000},
      {"F10", U"\x1b[21~", 0x4400},         {"F11", U"\x1b[23~", 0x8500},
      {"Shift-F12", U"\x1b[24;2~", 0x8800}, {"Alt-F11", U"\x1b[23;3~", 0x8B00},
      {"F1 (SS3)", U"\x1bOP", 0x3B00},      {"F4 (SS3)", U"\x1bOS", 0x3E00},
      {"Alt-F1", U"\x1b[1;3P", 0x6800},     {"Ctrl-F2", U"\x1b[1;5Q", 0x5F00},
      {"Shift-F3", U"\x1b[1;2R", 0x5600},   {"F1 (old form)", U"\x1b[11~", 0x3B00},
      {"Up", U"\x1b[A", 0x4800},            {"Up (SS3)", U"\x1bOA", 0x4800},
      {"Ctrl-Up", U"\x1b[1;5A", 0x8D00},    {"Alt-Left", U"\x1b[1;3D", 0x9B00},
      {"Shift-Right", U"\x1b[1;2C", 0x4D00}, {"Ctrl-End", U"\x1b[1;5F", 0x7500},
      {"Home", U"\x1b[H", 0x4700},          {"Home (vt)", U"\x1b[1~", 0x4700},
      {"End (vt)", U"\x1b[4~", 0x4F00},     {"Ctrl-PgDn", U"\x1b[6;5~", 0x7600},
      {"Alt-Delete", U"\x1b[3;3~", 0xA300}, {"Insert", U"\x1b[2~", 0x5200},
      {"Shift-Tab", U"\x1b[Z", 0x0F00},
  };
  for (const SequenceCase& c : cases) {
    EXPECT_EQ(decode(c.input), (std::vector<std::uint16_t>{c.bios_word})) << c.name;
  }
}

TEST(KeyDecoderSequences, CombinationsThePcHasNoCodeForGiveNothingAndAreKeptRaw) {
  // Ctrl-Shift-F5, Ctrl-Alt-Up, Alt-Shift-F1, a key number no key has, a modifier of 0,
  // F13 as some terminals send it, bracketed paste's start.
  for (std::u32string_view input :
       {U"\x1b[15;6~", U"\x1b[1;7A", U"\x1b[1;4P", U"\x1b[16~", U"\x1b[15;0~", U"\x1b[25~",
        U"\x1b[200~", U"\x1b[2;5P", U"\x1b[99999;2~"}) {
    KeyDecoder decoder;
    for (char32_t c : input) decoder.take_character(c);
    decoder.take_silence();
    std::string raw;
    // Narrowing loses nothing here, as these inputs are all ASCII.
    for (char32_t c : input) raw += static_cast<char>(c);
    EXPECT_FALSE(decoder.has_word()) << raw.substr(1);
    ASSERT_TRUE(decoder.has_undecoded()) << raw.substr(1);
    EXPECT_EQ(decoder.take_undecoded(), raw);
    // The sequence is kept as one entry, so a single take empties the store.
    EXPECT_FALSE(decoder.has_undecoded());
  }
}

TEST(KeyDecoderSequences, EverythingThatGivesNoKeyIsKeptRawInOrder) {
  KeyDecoder decoder;
  // The first sequence is complete, so `x` is typed plainly (0x2D78) and not as Alt-X. The second
  // is still open when the mouse key arrives, which closes it and files it ahead of KEY_MOUSE.
  for (char32_t c : std::u32string_view(U"\x1b[15;6~x\x1b[12")) decoder.take_character(c);
  decoder.take_curses_key(KEY_MOUSE);
  decoder.take_key_name("kUP7");
  decoder.take_character(U'€');
  EXPECT_EQ(drain(decoder), (std::vector<std::uint16_t>{0x2D78}));
  std::vector<std::string> undecoded;
  while (decoder.has_undecoded()) undecoded.push_back(decoder.take_undecoded());
  EXPECT_EQ(undecoded, (std::vector<std::string>{"\x1b[15;6~", "\x1b[12", "KEY_MOUSE", "kUP7",
                                                 "U+20AC"}));
}

// ESC O may be Alt-O or the start of an SS3 key, so the decision waits for what follows. Silence
// or Enter makes it Alt-O (0x1800).
TEST(KeyDecoderEscape, AltOIsNotTakenForTheStartOfASequence) {
  EXPECT_EQ(decode(U"\x1bO"), (std::vector<std::uint16_t>{0x1800}));
  EXPECT_EQ(decode(U"\x1bo"), (std::vector<std::uint16_t>{0x1800}));
  EXPECT_EQ(decode(U"\x1bO\r"), (std::vector<std::uint16_t>{0x1800, 0x1C0D}));
}

TEST(KeyDecoderEscape, UnknownInputIsDroppedWithoutLosingTheEsc) {
  KeyDecoder decoder;
  decoder.take_character(0x1B);
  // The mouse key has no word but still releases the waiting ESC, so the later `q` is plain 0x1071
  // and not Alt-Q.
  decoder.take_curses_key(KEY_MOUSE);
  decoder.take_character(U'€');
  decoder.take_character(U'q');
  EXPECT_EQ(drain(decoder), (std::vector<std::uint16_t>{0x011B, 0x1071}));
}

}  // namespace
}  // namespace pc::terminal
