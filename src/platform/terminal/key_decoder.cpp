// Decoding terminal keys into the words the PC keyboard BIOS hands out.
#include "platform/terminal/key_decoder.h"

#include <array>
#include <cstdio>
#include <string>

#include "platform/cp437.h"
#include "platform/keyboard_layout.h"
#include "platform/terminal/curses_wide.h"

namespace pc::terminal {
namespace {

constexpr std::uint16_t word(std::uint8_t scan, std::uint8_t character = 0) {
  return static_cast<std::uint16_t>(scan << 8 | character);
}

// Function key n (1-12) within one of ncurses' groups of twelve: plain, Shift, Ctrl,
// Ctrl-Shift, Alt. F11 and F12 have scan codes of their own, after the others.
std::optional<std::uint16_t> function_key_word(int n) {
  if (n < 1 || n > 60) return std::nullopt;
  const int group = (n - 1) / 12;
  const int index = (n - 1) % 12;
  static constexpr std::array<int, 5> f1_scan = {0x3B, 0x54, 0x5E, -1, 0x68};
  static constexpr std::array<int, 5> f11_scan = {0x85, 0x87, 0x89, -1, 0x8B};
  if (f1_scan[group] < 0) return std::nullopt;  // Ctrl-Shift: no BIOS code
  const int scan = index < 10 ? f1_scan[group] + index : f11_scan[group] + index - 10;
  return word(static_cast<std::uint8_t>(scan));
}

struct NamedKey {
  std::string_view name;
  std::uint8_t scan;
};

// xterm-style modified cursor keys: suffix 3 is Alt, 5 is Ctrl, 2 (Shift) is the plain key.
constexpr std::array<NamedKey, 24> named_keys = {{
    {"kUP", 0x48},  {"kUP2", 0x48},  {"kUP3", 0x98},  {"kUP5", 0x8D},
    {"kDN", 0x50},  {"kDN2", 0x50},  {"kDN3", 0xA0},  {"kDN5", 0x91},
    {"kLFT3", 0x9B}, {"kLFT5", 0x73}, {"kRIT3", 0x9D}, {"kRIT5", 0x74},
    {"kHOM3", 0x97}, {"kHOM5", 0x77}, {"kEND3", 0x9F}, {"kEND5", 0x75},
    {"kPRV3", 0x99}, {"kPRV5", 0x84}, {"kNXT3", 0xA1}, {"kNXT5", 0x76},
    {"kDC3", 0xA3},  {"kDC5", 0x93},  {"kIC3", 0xA2},  {"kIC5", 0x92},
}};

// The editing and cursor keys by the final byte (or the number before '~') of their
// xterm form, with the terminfo stem their modified forms are named by.
struct CursorKey {
  std::string_view stem;
  std::uint8_t plain_scan;
};

constexpr CursorKey UP{"kUP", 0x48}, DOWN{"kDN", 0x50}, LEFT{"kLFT", 0x4B}, RIGHT{"kRIT", 0x4D},
    HOME{"kHOM", 0x47}, END{"kEND", 0x4F}, PAGE_UP{"kPRV", 0x49}, PAGE_DOWN{"kNXT", 0x51},
    INSERT{"kIC", 0x52}, DELETE{"kDC", 0x53};

std::optional<CursorKey> cursor_key_by_final(char final_byte) {
  switch (final_byte) {
    case 'A': return UP;
    case 'B': return DOWN;
    case 'C': return RIGHT;
    case 'D': return LEFT;
    case 'H': return HOME;
    case 'F': return END;
    default: return std::nullopt;
  }
}

std::optional<CursorKey> cursor_key_by_number(int number) {
  switch (number) {
    case 1: case 7: return HOME;
    case 2: return INSERT;
    case 3: return DELETE;
    case 4: case 8: return END;
    case 5: return PAGE_UP;
    case 6: return PAGE_DOWN;
    default: return std::nullopt;
  }
}

// The function key (1-12) of the number before '~': 11-15 are F1-F5, then gaps.
int function_key_by_number(int number) {
  if (number >= 11 && number <= 15) return number - 10;
  if (number >= 17 && number <= 21) return number - 11;
  if (number == 23 || number == 24) return number - 12;
  return 0;
}

constexpr int SHIFT = 1, ALT = 2, CTRL = 4;

// Function key n (1-12) with the modifier bits, in ncurses' numbering of F1-F60.
std::optional<std::uint16_t> modified_function_key(int n, int modifiers) {
  switch (modifiers) {
    case 0: return function_key_word(n);
    case SHIFT: return function_key_word(n + 12);
    case CTRL: return function_key_word(n + 24);
    case ALT: return function_key_word(n + 48);
    default: return std::nullopt;  // Ctrl-Shift, Alt-Shift, Ctrl-Alt: no BIOS code
  }
}

// A cursor key with the modifier bits: Shift adds nothing on the PC, Alt and Ctrl have
// codes of their own, as the terminfo names with 3 and 5 give them.
std::optional<std::uint16_t> modified_cursor_key(const CursorKey& key, int modifiers) {
  if (modifiers == 0 || modifiers == SHIFT) return word(key.plain_scan);
  const char suffix = modifiers == ALT ? '3' : modifiers == CTRL ? '5' : '\0';
  if (suffix == '\0') return std::nullopt;
  char name[8];
  std::snprintf(name, sizeof name, "%.*s%c", static_cast<int>(key.stem.size()), key.stem.data(),
                suffix);
  return bios_word_for_key_name(name);
}

// "n;m" into the key number and the modifier bits (m - 1); a missing number is 1.
bool read_parameters(std::string_view text, int* number, int* modifiers) {
  int values[2] = {1, 1};
  int count = 0;
  std::size_t at = 0;
  while (count < 2) {
    int value = 0, digits = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < 4) {
      value = value * 10 + (text[at++] - '0');
      ++digits;
    }
    if (digits > 0) values[count] = value;
    ++count;
    if (at == text.size()) break;
    if (text[at++] != ';') return false;
  }
  if (at != text.size() || values[1] < 1) return false;
  *number = values[0];
  *modifiers = values[1] - 1;
  return true;
}

}  // namespace

std::optional<std::uint16_t> bios_word_for_control_sequence(std::string_view body) {
  if (body.empty()) return std::nullopt;
  const char final_byte = body.back();
  int number = 1, modifiers = 0;
  if (!read_parameters(body.substr(0, body.size() - 1), &number, &modifiers))
    return std::nullopt;
  if (final_byte == '~') {
    if (const int f = function_key_by_number(number)) return modified_function_key(f, modifiers);
    if (const auto key = cursor_key_by_number(number)) return modified_cursor_key(*key, modifiers);
    return std::nullopt;
  }
  if (number != 1) return std::nullopt;
  if (final_byte >= 'P' && final_byte <= 'S') return modified_function_key(final_byte - 'P' + 1, modifiers);
  if (const auto key = cursor_key_by_final(final_byte)) return modified_cursor_key(*key, modifiers);
  if (final_byte == 'Z' && modifiers == 0) return word(0x0F);  // Shift-Tab
  return std::nullopt;
}

std::optional<std::uint16_t> bios_word_for_single_shift(char32_t final_byte) {
  if (final_byte >= U'P' && final_byte <= U'S') return function_key_word(static_cast<int>(final_byte - U'P') + 1);
  if (final_byte > 0x7F) return std::nullopt;
  if (const auto key = cursor_key_by_final(static_cast<char>(final_byte))) return word(key->plain_scan);
  return std::nullopt;
}

std::optional<std::uint16_t> bios_word_for_curses_key(int curses_key) {
  if (curses_key >= KEY_F(1) && curses_key <= KEY_F(60))
    return function_key_word(curses_key - KEY_F0);
  switch (curses_key) {
    case KEY_UP: case KEY_SR: return word(0x48);
    case KEY_DOWN: case KEY_SF: return word(0x50);
    case KEY_LEFT: case KEY_SLEFT: return word(0x4B);
    case KEY_RIGHT: case KEY_SRIGHT: return word(0x4D);
    case KEY_HOME: case KEY_SHOME: case KEY_A1: return word(0x47);
    case KEY_END: case KEY_SEND: case KEY_C1: return word(0x4F);
    case KEY_PPAGE: case KEY_SPREVIOUS: case KEY_A3: return word(0x49);
    case KEY_NPAGE: case KEY_SNEXT: case KEY_C3: return word(0x51);
    case KEY_B2: return word(0x4C);
    case KEY_IC: return word(0x52);
    case KEY_DC: return word(0x53);
    case KEY_BTAB: return word(0x0F);  // Shift-Tab
    case KEY_BACKSPACE: return word(0x0E, 0x08);
    case KEY_ENTER: return word(0x1C, 0x0D);
    default: return std::nullopt;
  }
}

std::optional<std::uint16_t> alt_word_for_curses_key(int curses_key) {
  if (curses_key >= KEY_F(1) && curses_key <= KEY_F(12))
    return function_key_word(curses_key - KEY_F0 + 48);
  switch (curses_key) {
    case KEY_UP: return word(0x98);
    case KEY_DOWN: return word(0xA0);
    case KEY_LEFT: return word(0x9B);
    case KEY_RIGHT: return word(0x9D);
    case KEY_HOME: return word(0x97);
    case KEY_END: return word(0x9F);
    case KEY_PPAGE: return word(0x99);
    case KEY_NPAGE: return word(0xA1);
    case KEY_BACKSPACE: return word(0x0E);
    case KEY_ENTER: return word(0x1C);
    default: return std::nullopt;
  }
}

std::optional<std::uint16_t> bios_word_for_key_name(std::string_view name) {
  for (const NamedKey& key : named_keys)
    if (key.name == name) return word(key.scan);
  return std::nullopt;
}

std::optional<std::uint16_t> bios_word_for_character(char32_t c) {
  switch (c) {
    case 0x00: return word(0x03);  // Ctrl-@ (Ctrl-2)
    case 0x08: case 0x7F: return word(0x0E, 0x08);
    case 0x09: return word(0x0F, 0x09);
    case 0x0A: case 0x0D: return word(0x1C, 0x0D);
    case 0x1B: return ESC_WORD;
    case 0x1C: return word(0x2B, 0x1C);
    case 0x1D: return word(0x1B, 0x1D);
    case 0x1E: return word(0x07, 0x1E);
    case 0x1F: return word(0x0C, 0x1F);
    default: break;
  }
  if (c >= 0x01 && c <= 0x1A)  // Ctrl-letter: the letter's key, the control code
    return word(scan_code_of_printable(c + 0x60), static_cast<std::uint8_t>(c));
  if (c >= 0x20 && c <= 0x7E) return word(scan_code_of_printable(c), static_cast<std::uint8_t>(c));
  // Other characters come as though typed on the numeric keypad with Alt: no scan code.
  const std::optional<std::uint8_t> byte = unicode_to_cp437(c);
  if (!byte || *byte < 0x80) return std::nullopt;
  return word(0, *byte);
}

std::optional<std::uint16_t> alt_word_for_character(char32_t c) {
  if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
  if (c >= 'a' && c <= 'z') return word(scan_code_of_printable(c));
  if (c >= '1' && c <= '9') return word(static_cast<std::uint8_t>(0x78 + (c - '1')));
  if (c == '0') return word(0x81);
  if (c == '-') return word(0x82);
  if (c == '=') return word(0x83);
  return std::nullopt;
}

// Settles what ESC began when nothing can continue it: ESC alone was the Esc key, ESC O
// was Alt-O, an unfinished control sequence is given up (and kept as undecoded).
void KeyDecoder::settle_pending() {
  if (pending_ == Pending::escape) words_.push_back(ESC_WORD);
  if (pending_ == Pending::single_shift) words_.push_back(*alt_word_for_character(U'o'));
  if (pending_ == Pending::control_sequence) undecoded_.push_back(sequence_);
  pending_ = Pending::none;
  sequence_.clear();
}

// A complete sequence: its key, or its bytes among the undecoded input.
void KeyDecoder::finish_sequence(std::optional<std::uint16_t> decoded) {
  if (decoded)
    words_.push_back(*decoded);
  else
    undecoded_.push_back(sequence_);
  pending_ = Pending::none;
  sequence_.clear();
}

// Takes `c` into a pending ESC sequence; false when `c` does not belong to it.
bool KeyDecoder::continue_sequence(char32_t c) {
  switch (pending_) {
    case Pending::escape:
      if (c == U'[') {
        pending_ = Pending::control_sequence;
        sequence_ += '[';
        return true;
      }
      if (c == U'O') {
        pending_ = Pending::single_shift;
        sequence_ += 'O';
        return true;
      }
      if (const auto alt = alt_word_for_character(c)) {
        pending_ = Pending::none;
        sequence_.clear();
        words_.push_back(*alt);
        return true;
      }
      return false;
    case Pending::control_sequence:
      if (c < 0x20 || c > 0x7E) return false;
      sequence_ += static_cast<char>(c);
      // The final byte ends the sequence: decode what follows ESC [.
      if (c >= 0x40) finish_sequence(bios_word_for_control_sequence(std::string_view(sequence_).substr(2)));
      return true;
    case Pending::single_shift:
      if (c < 0x20 || c > 0x7E) return false;
      sequence_ += static_cast<char>(c);
      finish_sequence(bios_word_for_single_shift(c));
      return true;
    case Pending::none:
      return false;
  }
  return false;
}

void KeyDecoder::take_curses_key(int curses_key) {
  if (pending_ == Pending::escape) {
    if (const auto alt = alt_word_for_curses_key(curses_key)) {
      pending_ = Pending::none;
      words_.push_back(*alt);
      return;
    }
  }
  settle_pending();
  if (const auto plain = bios_word_for_curses_key(curses_key))
    words_.push_back(*plain);
  else if (const char* name = keyname(curses_key))
    undecoded_.push_back(name);
}

void KeyDecoder::take_key_name(std::string_view name) {
  settle_pending();
  if (const auto named = bios_word_for_key_name(name))
    words_.push_back(*named);
  else
    undecoded_.emplace_back(name);
}

void KeyDecoder::take_character(char32_t c) {
  if (pending_ != Pending::none) {
    if (continue_sequence(c)) return;
    settle_pending();
  }
  if (c == 0x1B) {
    pending_ = Pending::escape;
    sequence_.assign(1, static_cast<char>(0x1B));
    return;
  }
  if (const auto plain = bios_word_for_character(c)) {
    words_.push_back(*plain);
  } else {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    undecoded_.push_back(code);
  }
}

void KeyDecoder::take_silence() { settle_pending(); }

std::string KeyDecoder::take_undecoded() {
  std::string next = std::move(undecoded_.front());
  undecoded_.pop_front();
  return next;
}

std::uint16_t KeyDecoder::take_word() {
  const std::uint16_t next = words_.front();
  words_.pop_front();
  return next;
}

}  // namespace pc::terminal
