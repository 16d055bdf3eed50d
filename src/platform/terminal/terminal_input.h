// Reading the terminal's input: whatever it has sent is taken in one read, and each
// key string the terminal's description names (cursor and function keys, as ncurses
// knows them in keypad mode) becomes that key's ncurses code; other bytes become the
// characters the locale reads them as. A byte string that could still grow into a
// longer key string is given the escape delay to do so.
#pragma once

#include <cstdint>
#include <cwchar>
#include <string>

#include "platform/backend.h"

namespace pc::terminal {

struct InputEvent {
  enum class Kind { none, character, key, resized, gone, mouse };
  Kind kind = Kind::none;
  int value = 0;  // the character (Unicode) or the key's ncurses code
  MouseEvent mouse{};
};

// What a byte string is among the terminal's key strings, as ncurses' key_defined says:
// the code of the key it is, -1 when it begins a longer key string, 0 when neither.
using KeyLookup = int (*)(const char* bytes);

// The longest key string that `input` begins with (its length, 0 when none, and code),
// and whether some longer key string begins with all of `input`.
struct KeyMatch {
  std::size_t length = 0;
  int code = 0;
  bool could_grow = false;
};
KeyMatch match_key(const std::string& input, KeyLookup lookup);

// The terminal's own key strings, as ncurses knows them in keypad mode (it must be up).
int terminal_key_code(const char* bytes);

class TerminalInput {
 public:
  // Reads from `fd`, `escape_delay_ms` being how long a part of a key string waits.
  void start(int fd, KeyLookup keys, int escape_delay_ms);
  // The next event, waiting up to `timeout_ms` (-1: until one comes) for input; none
  // when nothing came. A resize of the terminal (told by SIGWINCH) comes as `resized`
  // once ncurses has taken the new size; a terminal that hung up, as `gone`.
  InputEvent next(int timeout_ms);
  // From now on the terminal's mouse reports come as `mouse` events (those the reader
  // has no use for, motion for one, are dropped); before, they are keys and characters.
  void accept_mouse_reports() { mouse_reports_ = true; }

 private:
  // A mouse report at the start of the pending bytes: true when one was taken (its
  // event in `event` where it has one).
  bool take_mouse_report(InputEvent* event);
  bool take_more(int timeout_ms);
  InputEvent take_character();
  int fd_ = 0;
  int escape_delay_ms_ = 0;
  KeyLookup keys_ = nullptr;
  std::string pending_;  // bytes read and not handed out yet
  bool gone_ = false;    // the terminal hung up: nothing more will come
  bool mouse_reports_ = false;
};

// Sets the SIGWINCH flag the input looks at, keeping what ncurses does on the signal.
void watch_window_size();

}  // namespace pc::terminal
