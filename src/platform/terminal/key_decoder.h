// Terminal input to BIOS key words (scan code << 8 | character code). The functions
// here need no terminal: they take what the terminal input delivers, a function-key
// value or a character, and the decoder pairs an ESC with the key after it (Alt).
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace pc::terminal {

inline constexpr std::uint16_t ESC_WORD = 0x011B;

// A function-key value of ncurses (KEY_F(1), KEY_UP, KEY_BACKSPACE...).
std::optional<std::uint16_t> bios_word_for_curses_key(int curses_key);
// The same key pressed with Alt, for terminals that send Alt as ESC before the key.
std::optional<std::uint16_t> alt_word_for_curses_key(int curses_key);
// A key that ncurses knows only by its terminfo name, such as "kUP5" (Ctrl-Up).
std::optional<std::uint16_t> bios_word_for_key_name(std::string_view name);
// The xterm form of a key, for terminals whose terminfo does not name it: `body` is what
// follows ESC [ (as "15;2~" for Shift-F5, "1;5Q" for Ctrl-F2, "A" for Up) or ESC O (as
// "P" for F1). The modifier after ';' is 1 + Shift 1 + Alt 2 + Ctrl 4; a combination
// the PC keyboard has no code for gives nothing.
std::optional<std::uint16_t> bios_word_for_control_sequence(std::string_view body);
std::optional<std::uint16_t> bios_word_for_single_shift(char32_t final_byte);
// A typed character (Unicode); characters outside code page 437 have no word.
std::optional<std::uint16_t> bios_word_for_character(char32_t c);
// Alt and a character, as the terminal sends ESC and the character: letters, digits, - =.
std::optional<std::uint16_t> alt_word_for_character(char32_t c);

// Turns the stream of input events into BIOS words. ESC is held back until the next
// event shows whether it began an Alt combination or was the Esc key alone. A control
// sequence that terminfo does not describe (ESC [ ... or ESC O x) is decoded in its
// xterm form; one that is no key the PC has is dropped whole rather than read as Esc
// followed by letters, and kept, raw, among the undecoded input.
class KeyDecoder {
 public:
  void take_curses_key(int curses_key);
  void take_key_name(std::string_view name);
  void take_character(char32_t c);
  // Nothing more arrived within the escape delay: a held ESC is the Esc key, ESC O is
  // Alt-O, an unfinished control sequence is dropped.
  void take_silence();

  // Input that began with ESC is not complete yet: wait briefly for more.
  bool escape_pending() const { return pending_ != Pending::none; }
  bool has_word() const { return !words_.empty(); }
  std::uint16_t take_word();  // the oldest decoded word; has_word() must be true
  // Input that gave no key: a control sequence as its bytes (from the ESC on), a key
  // that ncurses knew but the PC has not as its terminfo name, a character outside the
  // PC's set as "U+XXXX". Oldest first.
  bool has_undecoded() const { return !undecoded_.empty(); }
  std::string take_undecoded();  // has_undecoded() must be true

 private:
  enum class Pending { none, escape, control_sequence, single_shift };
  void settle_pending();
  bool continue_sequence(char32_t c);
  void finish_sequence(std::optional<std::uint16_t> decoded);
  Pending pending_ = Pending::none;
  std::string sequence_;  // the bytes of the pending sequence, from its ESC
  std::deque<std::uint16_t> words_;
  std::deque<std::string> undecoded_;
};

}  // namespace pc::terminal
